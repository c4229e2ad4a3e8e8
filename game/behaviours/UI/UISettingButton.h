#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/behaviours/UI/UIButtonBase.h"

namespace Utilities {

// A settings button whose separate icon shows its on or off state.
class UISettingButton : public UIButtonBase {
public:
    // Nothing without an icon image.
    void SetEnabled(bool enabled) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::Image> _iconImage;
    std::shared_ptr<engine::Sprite> _onTexture;
    std::shared_ptr<engine::Sprite> _offTexture;
    std::string _onText;
    std::string _offText;
    // What the content editor previews.
    bool _previewValue = true;
};

} // namespace Utilities

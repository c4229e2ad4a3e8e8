#pragma once

#include <memory>

#include "engine/ui/Sprite.h"
#include "game/behaviours/UI/UIButtonBase.h"

namespace Utilities {

// A button whose own picture shows its on or off state.
class UIToggleButton : public UIButtonBase {
public:
    // The button's target image shows the on or the off sprite.
    void SetEnabled(bool enabled) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<engine::Sprite> _onTexture;
    std::shared_ptr<engine::Sprite> _offTexture;
    // What the content editor previews.
    bool _showOnTexture = true;
};

} // namespace Utilities

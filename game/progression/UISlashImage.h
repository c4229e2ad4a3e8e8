#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Image.h"

namespace Game {

// An image centred on the segment between two canvas points and turned along it; its length
// is the template's.
class UISlashImage : public engine::Behaviour {
public:
    void SetFromPosition(const engine::Vector2& position);
    void SetToPosition(const engine::Vector2& position);
    void ManualUpdate();
    void Show() {}
    void Hide() {}

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::RectTransform> _fromPoint;
    engine::Ref<engine::RectTransform> _toPoint;
    engine::Ref<engine::ui::Image> _slashImage;
};

} // namespace Game

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"

namespace Game {

// A loading mark that turns about z on the game clock; negative speeds turn clockwise.
class UILoadingSpinner : public engine::Behaviour {
public:
    void ManualUpdate();
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::RectTransform> _anchor;
    float _rotationSpeed = -250.0f;
    float _currentRotation = 0.0f;
};

} // namespace Game

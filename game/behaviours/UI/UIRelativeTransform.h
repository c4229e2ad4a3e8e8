#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace Utilities {

// Keeps a rectangle at fractions of the screen size in pixels, from the left and the top.
class UIRelativeTransform : public engine::Behaviour {
public:
    void SetPosition();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override { SetPosition(); }
    void Update() override { SetPosition(); }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    float _posLeftPercentage = 0.5f;
    float _posTopPercentage = 0.5f;
};

} // namespace Utilities

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"

namespace Game {

// A full loading window whose mark spins every frame, shown or not.
class UILoadingWindow : public engine::Behaviour {
public:
    void ManualUpdate();
    void Show();
    void Hide();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::GameObject> _rootObj;
    engine::Ref<engine::RectTransform> _loadingAnchor;
    float _rotationSpeed = 0.0f;
    float _currentRotation = 0.0f;
};

} // namespace Game

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Game {

// The fight camera rig: frames the fighters and shakes on heavy hits.
class CameraController : public engine::Behaviour {
public:
    engine::Camera* CameraEntity() const { return _cameraEntity.Get(); }
    void ApplyShake();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Camera> _cameraEntity;
};

} // namespace Game

#pragma once

#include <vector>

#include "engine/camera/TargetGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Core {

// Widens the radii of a rig target group from the radii it had when the component was created.
class CameraController : public engine::Behaviour {
public:
    static engine::Camera* Camera() { return engine::Camera::main(); }

    // Radius i = its initial radius + rate × _expandRadiusMultiplier; 0 restores them.
    void UpdateRadius(float rate);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::TargetGroup> _rigTargetGroup;
    float _expandRadiusMultiplier = 1.0f;
    std::vector<float> _initialTargetGroupRadiusList;
};

} // namespace Core

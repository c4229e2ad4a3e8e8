#pragma once

#include "engine/camera/PipelineComponent.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/utilities/TargetValueChaserV3.h"

namespace Utilities {

// Points a virtual camera at two proxy transforms that chase the follow and the look-at target
// by a fraction of the remaining distance per physics step, so the camera's targets move
// smoothly even when the chased transforms jump.
class VirtualCameraController : public engine::Behaviour {
public:
    void SetFollowTarget(engine::Transform* target) { _followTarget = target; }
    void SetLookAtTarget(engine::Transform* target) { _lookAtTarget = target; }
    // Both proxies converge on the target; the camera is not frozen.
    void Stop(engine::Transform* target);
    void UpdateChasers(bool flag = false);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override { UpdateChasers(); }

private:
    static void Chase(TargetValueChaserV3& chaser, float multiplier, const engine::Ref<engine::Transform>& target,
                      const engine::Ref<engine::Transform>& proxy);

    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<engine::Transform> _followTarget;
    engine::Ref<engine::Transform> _lookAtTarget;
    engine::Ref<engine::Transform> _realFollowTarget;
    engine::Ref<engine::Transform> _realLookAtTarget;
    float _followChaserDeltaMultiplier = 0.1f;
    float _lookAtChaserDeltaMultiplier = 0.1f;
    TargetValueChaserV3 _followPositionChaser;
    TargetValueChaserV3 _lookAtPositionChaser;
    engine::Ref<engine::PipelineComponent> _rigTransposer;
    engine::Ref<engine::PipelineComponent> _rigComposer;
    engine::Vector3 _lockedPosition;
    bool _isLockedPosition = false;
};

} // namespace Utilities

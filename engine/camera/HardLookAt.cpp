/*
 * Aims from the position already in the state, so the body stage has to run first; without a
 * target the orientation stays as it was.
 */
#include "engine/camera/HardLookAt.h"

#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void HardLookAt::MutateCameraState(const VirtualCamera& camera, CameraState& state, float /*deltaTime*/)
{
    const Transform* lookAt = camera.LookAt.Get();
    if (lookAt == nullptr) {
        return;
    }
    const Vector3 direction = TargetGroup::SphereOf(*lookAt).position - state.RawPosition;
    // A target at the camera's own position gives no direction to turn to.
    if (direction.SqrMagnitude() >= Vector3::kEpsilon * Vector3::kEpsilon) {
        state.RawOrientation = Quaternion::LookRotation(direction, Vector3::up);
    }
}

} // namespace engine

/*
 * Moves the camera towards its target's centre plus an offset, leaving its orientation alone.
 */
#include "engine/camera/Transposer.h"

#include "engine/camera/Damper.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void Transposer::MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime)
{
    const Transform* follow = camera.Follow.Get();
    if (follow == nullptr) {
        return;
    }
    const Vector3 desired = TargetGroup::SphereOf(*follow).position + m_FollowOffset;
    // With 1 second of damping, a step of 0.5 seconds closes 90% of the gap.
    state.RawPosition += Damper::Damp(desired - state.RawPosition, {m_XDamping, m_YDamping, m_ZDamping}, deltaTime);
}

} // namespace engine

#include "engine/camera/Composer.h"

#include <cmath>

#include "engine/camera/Damper.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"

namespace engine {

Vector2 Composer::DesiredAngles(const Vector3& direction, const CameraState& state) const
{
    // The target's direction in camera space is (a, b, 1).
    const float tanHalfHeight = std::tan(state.Lens.FieldOfView * 0.5f * kDeg2Rad);
    const float a = (m_ScreenX - 0.5f) * 2.0f * tanHalfHeight * state.Aspect;
    const float b = (m_ScreenY - 0.5f) * 2.0f * tanHalfHeight;
    const Vector3 unit = direction.Normalized();
    // Pitching by p lifts (a, b, 1) to the height b cos p - sin p, which must match the
    // target's: that is sqrt(b^2 + 1) cos(p + atan2(1, b)).
    const float lift = unit.y * std::sqrt(a * a + b * b + 1.0f) / std::sqrt(b * b + 1.0f);
    const float pitch = std::acos(Clamp(lift, -1.0f, 1.0f)) - std::atan2(1.0f, b);
    const float pitchedForward = b * std::sin(pitch) + std::cos(pitch);
    const float yaw = std::atan2(unit.x, unit.z) - std::atan2(a, pitchedForward);
    return {pitch * kRad2Deg, yaw * kRad2Deg};
}

void Composer::MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime)
{
    const Transform* lookAt = camera.LookAt.Get();
    if (lookAt == nullptr) {
        return;
    }
    const Vector3 direction = TargetGroup::SphereOf(*lookAt).position - state.RawPosition;
    if (direction.SqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) {
        return;
    }
    const Vector2 desired = DesiredAngles(direction, state);
    const Vector3 current = state.RawOrientation.EulerAngles();
    const float pitch = current.x + Damper::Damp(DeltaAngle(current.x, desired.x), m_VerticalDamping, deltaTime);
    const float yaw = current.y + Damper::Damp(DeltaAngle(current.y, desired.y), m_HorizontalDamping, deltaTime);
    state.RawOrientation = Quaternion::Euler(pitch, yaw, 0.0f);
}

} // namespace engine

#include "engine/camera/FramingTransposer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Damper.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"

namespace engine {

namespace {
constexpr float kSmallestFramingSize = 0.01f;
} // namespace

float FramingTransposer::FramingDistance(float radius, const CameraState& state) const
{
    // The tangent of the angle the sphere's silhouette may take up from the middle of the view:
    // the share of half the view's narrower side.
    const float halfSpan = std::tan(state.Lens.FieldOfView * 0.5f * kDeg2Rad) * std::min(state.Aspect, 1.0f);
    const float silhouette = std::max(m_GroupFramingSize, kSmallestFramingSize) * halfSpan;
    // At this distance the sphere just fills that cone, so every part of it is in view.
    return std::max(m_MinimumDistance, radius * std::sqrt(1.0f + silhouette * silhouette) / silhouette);
}

void FramingTransposer::MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime)
{
    const Transform* follow = camera.Follow.Get();
    if (follow == nullptr) {
        return;
    }
    const BoundingSphere sphere = TargetGroup::SphereOf(*follow);
    const Quaternion& orientation = state.RawOrientation;
    const Vector3 desired = sphere.position - orientation * Vector3::forward * FramingDistance(sphere.radius, state);
    const Vector3 localGap = Quaternion::Inverse(orientation) * (desired - state.RawPosition);
    state.RawPosition += orientation * Damper::Damp(localGap, {m_XDamping, m_YDamping, m_ZDamping}, deltaTime);
}

} // namespace engine

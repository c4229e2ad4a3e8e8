#include "engine/camera/Transposer.h"

#include "engine/camera/Damper.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(engine::Transposer);

namespace engine {

void Transposer::MutateCameraState(const VirtualCamera& camera, CameraState& state, float deltaTime)
{
    const Transform* follow = camera.Follow.Get();
    if (follow == nullptr) {
        return;
    }
    const Vector3 desired = TargetGroup::SphereOf(*follow).position + m_FollowOffset;
    state.RawPosition += Damper::Damp(desired - state.RawPosition, {m_XDamping, m_YDamping, m_ZDamping}, deltaTime);
}

void Transposer::Fields(FieldVisitor& v)
{
    v.Field("m_FollowOffset", m_FollowOffset);
    v.Field("m_XDamping", m_XDamping);
    v.Field("m_YDamping", m_YDamping);
    v.Field("m_ZDamping", m_ZDamping);
}

} // namespace engine

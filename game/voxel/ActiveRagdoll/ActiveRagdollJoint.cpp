#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelBone.h"

namespace ActiveRagdoll {

void ActiveRagdollJoint::Awake()
{
    _rigidbody = GetComponent<engine::Rigidbody>();
    _destructibleVoxelBone = GetComponent<Game::DestructibleVoxelBone>();
}

engine::Vector3 ActiveRagdollJoint::WorldPosition() const
{
    const engine::Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->Position() : GetTransform()->Position();
}

void ActiveRagdollJoint::AddForce(const engine::Vector3& force, engine::ForceMode mode)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->AddForce(force, mode);
    }
}

void ActiveRagdollJoint::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigidbody", _rigidbody);
}

} // namespace ActiveRagdoll

PENMARROW_REGISTER_COMPONENT(ActiveRagdoll::ActiveRagdollJoint);

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace Game {
class DestructibleVoxelBone;
}

namespace ActiveRagdoll {

// One driven joint of an active ragdoll: the rigid body it moves and the voxel bone it
// carries, both found on its own object when it is created.
class ActiveRagdollJoint : public engine::Behaviour {
public:
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    Game::DestructibleVoxelBone* DestructibleVoxelBone() const { return _destructibleVoxelBone.Get(); }
    engine::Vector3 WorldPosition() const;

    void AddForce(const engine::Vector3& force, engine::ForceMode mode);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<Game::DestructibleVoxelBone> _destructibleVoxelBone;
};

} // namespace ActiveRagdoll

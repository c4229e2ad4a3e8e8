#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/DestructibleVoxelBoneAttributes.h"
#include "game/voxel/DestructibleVoxelPartsAttributes.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "game/voxel/DestructibleVoxelSkinnedMeshAttributes.h"

namespace Game {

// A test target: a skinned voxel body over an active ragdoll, outside the fight code. It pushes
// the spine every physics step and breaks the joint of every bone that loses a part. It leaves
// the controller's initialisation to whoever sets up the scene.
class EnemyActiveRagdoll : public engine::Behaviour {
public:
    bool IsDead() const { return _isDead; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnDeadHandler(DestructibleVoxelMesh* body);
    void OnDestructedPartsHandler(DestructibleVoxelParts* part);
    void OnDestructedBoneHandler(DestructibleVoxelBone* bone);

    engine::Ref<DestructibleVoxelSkinnedMesh> _destructibleVoxelMesh;
    engine::Ref<ActiveRagdoll::ActiveRagdollController> _activeRagdollController;
    engine::Ref<engine::Rigidbody> _spineRigidbody;
    engine::Vector3 _moveForce;
    DestructibleVoxelSkinnedMeshAttributes _destructibleVoxelMeshAttributes;
    DestructibleVoxelBoneAttributes _destructibleVoxelBoneAttributes;
    DestructibleVoxelPartsAttributes _destructibleVoxelPartsAttributes;
    bool _isDead = false;
};

} // namespace Game

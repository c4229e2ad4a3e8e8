#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/voxel/DestructibleVoxelBoneAttributes.h"
#include "game/voxel/DestructibleVoxelPartsAttributes.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "game/voxel/DestructibleVoxelSkinnedMeshAttributes.h"

namespace MeshVoxelization {

// A test target: a skinned voxel body set up on its own, outside the fight code, that notes
// its death.
class Enemy : public engine::Behaviour {
public:
    bool IsDead() const { return _isDead; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDeadHandler(Game::DestructibleVoxelMesh* body);

    engine::Ref<Game::DestructibleVoxelSkinnedMesh> _destructibleVoxelMesh;
    Game::DestructibleVoxelSkinnedMeshAttributes _destructibleVoxelMeshAttributes;
    Game::DestructibleVoxelBoneAttributes _destructibleVoxelBoneAttributes;
    Game::DestructibleVoxelPartsAttributes _destructibleVoxelPartsAttributes;
    bool _isDead = false;
};

} // namespace MeshVoxelization

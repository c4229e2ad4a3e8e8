#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/voxel/DestructibleVoxelPartsAttributes.h"
#include "game/voxel/DestructibleVoxelStaticMesh.h"
#include "game/voxel/DestructibleVoxelStaticMeshAttributes.h"

namespace Game {

// Sets up the static voxel prop it is placed with, steps it every frame and notes its death.
class DestructibleVoxelSubstance : public engine::Behaviour {
public:
    void Dead();
    Game::DestructibleVoxelStaticMesh* DestructibleVoxelStaticMesh() const { return _destructibleVoxelStaticMesh.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    // The prop's part timers and pseudo-physics debris advance only when it is stepped.
    void Update() override;
    void OnDestroy() override;

private:
    void OnDeadMeshHandler(DestructibleVoxelMesh* mesh);

    engine::Ref<Game::DestructibleVoxelStaticMesh> _destructibleVoxelStaticMesh;
    DestructibleVoxelStaticMeshAttributes _destructibleVoxelStaticMeshAttributes;
    DestructibleVoxelPartsAttributes _destructibleVoxelPartsAttributes;
};

} // namespace Game

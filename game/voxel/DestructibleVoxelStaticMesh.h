#pragma once

#include "game/voxel/DestructibleVoxelMesh.h"
#include "game/voxel/DestructibleVoxelStaticMeshAttributes.h"

namespace Game {

// A voxel prop without bones, skin or ragdoll: its parts break off one by one, with no
// chain destruction and no death burst.
class DestructibleVoxelStaticMesh : public DestructibleVoxelMesh {
public:
    // A missing record keeps the serialized one.
    void Initialize(const DestructibleVoxelStaticMeshAttributes* staticMeshAttributes,
                    const DestructibleVoxelPartsAttributes* partsAttributes);

    void Dead() override;
    void TryDestructAllParts(DestructibleVoxelParts* part, const DamageData* damageData) override;
    void EmitDeadParticle() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    DestructibleVoxelMeshAttributesBase& MeshAttributes() override { return _destructibleVoxelStaticMeshAttributes; }

private:
    DestructibleVoxelStaticMeshAttributes _destructibleVoxelStaticMeshAttributes;
};

} // namespace Game

/*
 * Sets up a boneless voxel prop from its own settings record and narrows the shared death and
 * chain steps to what such a prop needs.
 */
#include "game/voxel/DestructibleVoxelStaticMesh.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelBone.h"

namespace Game {

void DestructibleVoxelStaticMesh::Initialize(const DestructibleVoxelStaticMeshAttributes* staticMeshAttributes,
                                             const DestructibleVoxelPartsAttributes* partsAttributes)
{
    // The copy comes first because the base class reaches these settings through MeshAttributes(),
    // which returns this member by reference.
    if (staticMeshAttributes != nullptr) {
        _destructibleVoxelStaticMeshAttributes = *staticMeshAttributes;
    }
    DestructibleVoxelMesh::Initialize(nullptr, partsAttributes, false);
    InitializeParts(nullptr);
}

void DestructibleVoxelStaticMesh::Dead()
{
    // The particle step runs ahead of the base death handling; with the empty override below it
    // emits nothing unless a subclass supplies one.
    EmitDeadParticle();
    DestructibleVoxelMesh::Dead();
}

void DestructibleVoxelStaticMesh::TryDestructAllParts(DestructibleVoxelParts* /*part*/,
                                                      const DamageData* /*damageData*/)
{
}

void DestructibleVoxelStaticMesh::EmitDeadParticle() {}

void DestructibleVoxelStaticMesh::Fields(engine::FieldVisitor& v)
{
    DestructibleVoxelMesh::Fields(v);
    v.Field("_destructibleVoxelStaticMeshAttributes", _destructibleVoxelStaticMeshAttributes);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelStaticMesh);

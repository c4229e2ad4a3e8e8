/*
 * Sets up the referenced voxel body from attribute sets stored in this object, then listens for
 * the body's death until this object is destroyed. The death event only raises a flag, which
 * nothing here lowers again. Without a body, both waking and destruction do nothing.
 */
#include "game/voxel/MeshVoxelization/Enemy.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelBone.h"

namespace MeshVoxelization {

void Enemy::Awake()
{
    if (Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelMesh.Get()) {
        body->Initialize(&_destructibleVoxelMeshAttributes, &_destructibleVoxelBoneAttributes,
                         &_destructibleVoxelPartsAttributes);
        // Subscribed after Initialize, so a death raised during that call would not be noted.
        body->OnDead.Subscribe(this, &Enemy::OnDeadHandler);
    }
}

void Enemy::OnDestroy()
{
    if (Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelMesh.Get()) {
        body->OnDead.Unsubscribe(this, &Enemy::OnDeadHandler);
    }
}

void Enemy::OnDeadHandler(Game::DestructibleVoxelMesh* /*body*/) { _isDead = true; }

void Enemy::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelMesh", _destructibleVoxelMesh);
    v.Field("_destructibleVoxelMeshAttributes", _destructibleVoxelMeshAttributes);
    v.Field("_destructibleVoxelBoneAttributes", _destructibleVoxelBoneAttributes);
    v.Field("_destructibleVoxelPartsAttributes", _destructibleVoxelPartsAttributes);
    v.Field("_isDead", _isDead);
}

} // namespace MeshVoxelization

PENMARROW_REGISTER_COMPONENT(MeshVoxelization::Enemy);

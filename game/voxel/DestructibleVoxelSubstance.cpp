/*
 * Drives one static prop through its life: Awake configures it and subscribes to its death, Update
 * steps it, and OnDestroy drops the subscription. The reference is resolved again at each use, so
 * a prop that is gone is skipped. Without a prop, Awake logs an error and the rest has nothing to
 * act on.
 */
#include "game/voxel/DestructibleVoxelSubstance.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void DestructibleVoxelSubstance::Awake()
{
    Game::DestructibleVoxelStaticMesh* mesh = _destructibleVoxelStaticMesh.Get();
    if (mesh == nullptr) {
        Utilities::LoggerProxy::LogError("[DestructibleVoxelSubstance.Awake] " + GetGameObject()->Name() +
                                         ": _destructibleVoxelStaticMesh holds none");
        return;
    }
    // Both records are members here and so never null, which means the static mesh settings
    // replace the ones serialized on the prop.
    mesh->Initialize(&_destructibleVoxelStaticMeshAttributes, &_destructibleVoxelPartsAttributes);
    mesh->OnDead.Subscribe(this, &DestructibleVoxelSubstance::OnDeadMeshHandler);
}

void DestructibleVoxelSubstance::Update()
{
    if (Game::DestructibleVoxelStaticMesh* mesh = _destructibleVoxelStaticMesh.Get()) {
        mesh->ManualUpdate();
    }
}

void DestructibleVoxelSubstance::OnDestroy()
{
    // The prop can outlive this component, and a handler left subscribed would then be called on a
    // destroyed object.
    if (Game::DestructibleVoxelStaticMesh* mesh = _destructibleVoxelStaticMesh.Get()) {
        mesh->OnDead.Unsubscribe(this, &DestructibleVoxelSubstance::OnDeadMeshHandler);
    }
}

void DestructibleVoxelSubstance::Dead()
{
    if (Game::DestructibleVoxelStaticMesh* mesh = _destructibleVoxelStaticMesh.Get()) {
        mesh->Dead();
    }
}

void DestructibleVoxelSubstance::OnDeadMeshHandler(DestructibleVoxelMesh* mesh)
{
    Utilities::LoggerProxy::Log("[DestructibleVoxelSubstance.OnDeadMeshHandler] " + mesh->GetGameObject()->Name());
}

void DestructibleVoxelSubstance::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelStaticMesh", _destructibleVoxelStaticMesh);
    v.Field("_destructibleVoxelStaticMeshAttributes", _destructibleVoxelStaticMeshAttributes);
    v.Field("_destructibleVoxelPartsAttributes", _destructibleVoxelPartsAttributes);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelSubstance);

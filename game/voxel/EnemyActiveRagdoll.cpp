/*
 * Turns damage to a voxel body into broken ragdoll joints. Awake hands the body its three settings
 * records and subscribes to three of its events. A lost part or bone passes the bone's name to the
 * controller, while death breaks all joints at once. The push on the spine runs apart from these
 * events, and OnDestroy undoes the subscriptions.
 */
#include "game/voxel/EnemyActiveRagdoll.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

void EnemyActiveRagdoll::Awake()
{
    DestructibleVoxelSkinnedMesh* body = _destructibleVoxelMesh.Get();
    if (body == nullptr) {
        return;
    }
    body->Initialize(&_destructibleVoxelMeshAttributes, &_destructibleVoxelBoneAttributes,
                     &_destructibleVoxelPartsAttributes);
    body->OnDead.Subscribe(this, &EnemyActiveRagdoll::OnDeadHandler);
    body->OnDestructedParts.Subscribe(this, &EnemyActiveRagdoll::OnDestructedPartsHandler);
    body->OnDestructedBone.Subscribe(this, &EnemyActiveRagdoll::OnDestructedBoneHandler);
}

void EnemyActiveRagdoll::OnDestroy()
{
    DestructibleVoxelSkinnedMesh* body = _destructibleVoxelMesh.Get();
    if (body == nullptr) {
        return;
    }
    body->OnDead.Unsubscribe(this, &EnemyActiveRagdoll::OnDeadHandler);
    body->OnDestructedParts.Unsubscribe(this, &EnemyActiveRagdoll::OnDestructedPartsHandler);
    body->OnDestructedBone.Unsubscribe(this, &EnemyActiveRagdoll::OnDestructedBoneHandler);
}

void EnemyActiveRagdoll::FixedUpdate()
{
    // Neither the body nor _isDead is consulted, so the push goes on after death for as long as
    // the spine reference resolves.
    if (engine::Rigidbody* spine = _spineRigidbody.Get()) {
        spine->AddForce(_moveForce, engine::ForceMode::Force);
    }
}

void EnemyActiveRagdoll::OnDeadHandler(DestructibleVoxelMesh* /*body*/)
{
    // Set before the controller is looked up, so IsDead() turns true even when there is no ragdoll
    // to break.
    _isDead = true;
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        controller->BreakAllJoint();
    }
}

void EnemyActiveRagdoll::OnDestructedPartsHandler(DestructibleVoxelParts* part)
{
    ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get();
    // A part without a bone gives no joint name and is skipped. The same name can come more than
    // once: a bone that loses three parts one after another leads to three BreakJoint calls, so
    // the controller has to accept repeats.
    const DestructibleVoxelBone* bone = part->ParentVoxelBone();
    if (controller != nullptr && bone != nullptr) {
        controller->BreakJoint(bone->Name());
    }
}

void EnemyActiveRagdoll::OnDestructedBoneHandler(DestructibleVoxelBone* bone)
{
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        controller->BreakJoint(bone->Name());
    }
}

void EnemyActiveRagdoll::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelMesh", _destructibleVoxelMesh);
    v.Field("_activeRagdollController", _activeRagdollController);
    v.Field("_spineRigidbody", _spineRigidbody);
    v.Field("_moveForce", _moveForce);
    v.Field("_destructibleVoxelMeshAttributes", _destructibleVoxelMeshAttributes);
    v.Field("_destructibleVoxelBoneAttributes", _destructibleVoxelBoneAttributes);
    v.Field("_destructibleVoxelPartsAttributes", _destructibleVoxelPartsAttributes);
    // This is run-time state rather than a setting, yet the visitor sees it with the rest.
    v.Field("_isDead", _isDead);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::EnemyActiveRagdoll);

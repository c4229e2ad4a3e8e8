/*
 * Gathers the drawn bones and parts below the view root and forwards update, camera and shake
 * calls to the spine shaker. Initialize comes first, because it fills both lists and hands the
 * shaker its arguments. Without a shaker those calls do nothing, while the lists are still filled.
 */
#include "game/voxel/DestructibleVoxelRagdollView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelRagdollBoneView.h"
#include "game/voxel/DestructibleVoxelRagdollPartsView.h"

namespace Game {

void DestructibleVoxelRagdollView::Initialize(const Utilities::ObjectShakeAnimation::Args* shakeArgs)
{
    // Clearing first lets a repeated call rebuild the lists instead of doubling them; without a
    // view root both stay empty.
    _viewBoneList.clear();
    _viewVoxelPartsList.clear();
    if (const engine::GameObject* root = _viewEntityRoot.Get()) {
        for (DestructibleVoxelRagdollBoneView* bone :
             root->GetComponentsInChildren<DestructibleVoxelRagdollBoneView>(true)) {
            _viewBoneList.emplace_back(bone);
        }
        for (DestructibleVoxelRagdollPartsView* part :
             root->GetComponentsInChildren<DestructibleVoxelRagdollPartsView>(true)) {
            _viewVoxelPartsList.emplace_back(part);
        }
    }
    if (Utilities::ObjectShakeAnimation* shaker = _spineViewShaker.Get()) {
        shaker->Initialize(shakeArgs);
    }
}

void DestructibleVoxelRagdollView::ManualUpdate()
{
    if (Utilities::ObjectShakeAnimation* shaker = _spineViewShaker.Get()) {
        shaker->ManualUpdate();
    }
}

void DestructibleVoxelRagdollView::SetTargetCamera(engine::Camera* camera)
{
    if (Utilities::ObjectShakeAnimation* shaker = _spineViewShaker.Get()) {
        shaker->SetTargetCamera(camera);
    }
}

void DestructibleVoxelRagdollView::ShakeBody(Utilities::ObjectShakeType type, const engine::Vector3& direction,
                                             float bodyScale)
{
    Utilities::ObjectShakeAnimation* shaker = _spineViewShaker.Get();
    if (shaker == nullptr) {
        return;
    }
    // With the default factors, a body scale of 2 passes 0.8 for a weak shake and 2.0 for a strong
    // one.
    switch (type) {
    case Utilities::ObjectShakeType::Weak:
        shaker->BeginShake(type, direction, _shakeFactorWeak * bodyScale);
        break;
    case Utilities::ObjectShakeType::Strong:
        shaker->BeginShake(type, direction, _shakeFactorStrong * bodyScale);
        break;
    }
}

// The two lists gathered by Initialize are not visited, only the references and factors they
// depend on or sit beside.
void DestructibleVoxelRagdollView::Fields(engine::FieldVisitor& v)
{
    v.Field("_physicsEntityRoot", _physicsEntityRoot);
    v.Field("_viewEntityRoot", _viewEntityRoot);
    v.Field("_spineViewShaker", _spineViewShaker);
    v.Field("_shakeFactorWeak", _shakeFactorWeak);
    v.Field("_shakeFactorStrong", _shakeFactorStrong);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelRagdollView);

/*
 * Collects the drawn parts of one bone in the order they are added and exposes the bone's
 * references and counts to the field visitor.
 */
#include "game/voxel/DestructibleVoxelRagdollBoneView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/voxel/DestructibleVoxelRagdollPartsView.h"

namespace Game {

void DestructibleVoxelRagdollBoneView::AddViewVoxelParts(DestructibleVoxelRagdollPartsView* partsView)
{
    // Entries are not compared, so a part added twice is listed twice.
    _viewVoxelPartsList.emplace_back(partsView);
}

void DestructibleVoxelRagdollBoneView::Fields(engine::FieldVisitor& v)
{
    v.Field("_syncTargetTransform", _syncTargetTransform);
    v.Field("_viewVoxelPartsList", _viewVoxelPartsList);
    v.Field("_vertexCount", _vertexCount);
    v.Field("_partsCount", _partsCount);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelRagdollBoneView);

/*
 * Passes the material and colours of a skin to the skinned mesh of the fighter's ragdoll, leaving
 * the head and face kind to others. The ragdoll reference must be set before SetBodySkin is
 * called.
 */
#include "game/fighters/CharacterView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/fighters/CharacterSkinData.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace Game {

void CharacterView::SetBodySkin(const CharacterSkinData& skin)
{
    _destructibleVoxelRagdoll->DestructibleVoxelSkinnedMesh()->InitializeView(skin.SrcMaterial, skin.ColoringData);
}

void CharacterView::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelRagdoll", _destructibleVoxelRagdoll);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterView);

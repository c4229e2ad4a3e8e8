/*
 * Checks that activating an enemy with a body and settings wired in sets that body up, and that
 * the enemy counts as dead once its body dies.
 */
#include <gtest/gtest.h>

#include "game/voxel/MeshVoxelization/Enemy.h"
#include "game/voxel/VoxelRagdollRig.h"

namespace {

using EnemyTest = voxel_ragdoll_test::VoxelRagdollTest;

TEST_F(EnemyTest, SetsUpItsBodyWithItsOwnRecordsAtCreationAndNotesItsDeath)
{
    BuildBody({2, 1, 1});
    partsAttributes.TagName = "EnemyParts";
    engine::GameObject* object = engine::GameObject::Create("Enemy");
    object->SetActive(false);
    auto* enemy = object->AddComponent<MeshVoxelization::Enemy>();
    Field<engine::Ref<Game::DestructibleVoxelSkinnedMesh>>(*enemy, "_destructibleVoxelMesh") = body;
    Field<Game::DestructibleVoxelSkinnedMeshAttributes>(*enemy, "_destructibleVoxelMeshAttributes") = attributes;
    Field<Game::DestructibleVoxelPartsAttributes>(*enemy, "_destructibleVoxelPartsAttributes") = partsAttributes;
    object->SetActive(true);

    // Two, one and one parts on the three bones make four. The test never initializes the body
    // itself, so activation must have done it.
    EXPECT_EQ(body->TotalPartsCount(), 4);
    EXPECT_EQ(parts[0]->GetGameObject()->Tag(), "EnemyParts");
    EXPECT_FALSE(enemy->IsDead());
    body->Dead();
    EXPECT_TRUE(enemy->IsDead());
}

} // namespace

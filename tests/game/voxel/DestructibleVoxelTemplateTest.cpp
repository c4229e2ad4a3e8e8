/*
 * Reads prefab-like JSON templates, instantiates them and checks that the components of the copy
 * hold the written values. References are the main concern: each must lead to an object inside the
 * copy. The first test covers plain fields, lists of references and a proxy block. The second goes
 * one step further and initializes a ragdoll, to see the settings and links it was given show up
 * on its body.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelProxyBlock.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "game/voxel/VoxelFixture.h"

namespace {

class DestructibleVoxelTemplateTest : public scene_test::SceneTest {};

TEST_F(DestructibleVoxelTemplateTest, BonesPartsAndBlocksReadTheirPreparedFieldsWithClonedReferences)
{
    // A reference is a path, then # and the component type. Paths start at the template's root and
    // not at the object that holds them, which is why A names its sibling simply as B.
    const std::unique_ptr<engine::Template> source = engine::Template::Read(R"({ "name": "Arm",
        "components": [
          { "type": "Game::DestructibleVoxelBone", "_initialPartsHitPoint": 250, "_reinforcementRate": 2,
            "VoxelParts": [ { "ref": "A#Game::DestructibleVoxelParts" }, { "ref": "B#Game::DestructibleVoxelParts" } ],
            "_destructibleVoxelProxyBlock": { "ref": "Head#Game::DestructibleVoxelProxyBlock" } } ],
        "children": [
          { "name": "A", "components": [ { "type": "Game::DestructibleVoxelParts", "_voxelsCount": 12,
              "_neighborPartsList": [ { "ref": "B#Game::DestructibleVoxelParts" } ] } ] },
          { "name": "B", "components": [ { "type": "Game::DestructibleVoxelParts", "_voxelsCount": 30 } ] },
          { "name": "Head", "components": [ { "type": "Game::DestructibleVoxelProxyBlock",
              "_flyToCameraForceRandomMin": 3, "_flyToCameraForceRandomMax": 4 } ] } ] })",
        "Arm.json", nullptr);
    engine::GameObject* arm = engine::Instantiate(*source);
    auto* bone = arm->GetComponent<Game::DestructibleVoxelBone>();
    // The size is asserted first because the entries are indexed right after.
    ASSERT_EQ(2u, bone->VoxelParts.size());
    Game::DestructibleVoxelParts* a = bone->VoxelParts[0].Get();
    ASSERT_NE(nullptr, a);
    // Find searches below the instantiated arm, so a reference still pointing into the template
    // would give a different object here.
    EXPECT_EQ(arm->GetTransform()->Find("A")->GetGameObject(), a->GetGameObject()) << "remapped to the clone";
    EXPECT_EQ(12, a->VoxelsCount());
    // The two parts have different counts, 12 and 30, so references resolved in the wrong order
    // would fail.
    EXPECT_EQ(30, bone->VoxelParts[1]->VoxelsCount());
    EXPECT_EQ(250.0f, bone->InitialPartsHitPoint());
    // B is referenced twice in the template, from the bone's list and from A's neighbours. Both
    // references must end at the same cloned component.
    EXPECT_EQ(bone->VoxelParts[1].Get(),
              (voxel_test::FieldOf<std::vector<engine::Ref<Game::DestructibleVoxelParts>>>(*a, "_neighborPartsList")[0]
                   .Get()));
    EXPECT_EQ(arm->GetTransform()->Find("Head")->GetGameObject(), bone->ProxyBlock()->GetGameObject());
    // Minimum and maximum differ, 3 and 4, so a mix-up of the two fields would be noticed.
    EXPECT_EQ(4.0f, voxel_test::FieldOf<float>(*bone->ProxyBlock(), "_flyToCameraForceRandomMax"));
}

// What a fighter generator writes: the ragdoll over its body with the body's settings, the body's
// renderer, view, root and weapon anchors, all read from the template and remapped to the copy.
TEST_F(DestructibleVoxelTemplateTest, AFighterTemplateWiresItsRagdollBodyAndAnchors)
{
    // The hit points, the line limit and the root bone are written on the ragdoll, while the
    // renderer, view and anchors are written on the body. Paths still start at the root, so even
    // the body's own references begin with Body.
    const std::unique_ptr<engine::Template> source = engine::Template::Read(R"({ "name": "Fighter",
        "components": [
          { "type": "Game::DestructibleVoxelRagdoll",
            "_destructibleVoxelSkinnedMesh": { "ref": "Body#Game::DestructibleVoxelSkinnedMesh" },
            "_destructibleVoxelSkinnedMeshAttributes": { "CheckSameLineNumLimit": 3,
              "RootBone": { "ref": "Body/Root#Game::DestructibleVoxelBone" } },
            "_destructibleVoxelPartsAttributes": { "HitPoint": 40 } } ],
        "children": [
          { "name": "Body", "components": [
              { "type": "Game::DestructibleVoxelSkinnedMesh",
                "_dynamicRenderer": { "ref": "Body/Drawn#engine::SkinnedMeshRenderer" },
                "_meshView": { "ref": "Body/Drawn#Game::DestructibleVoxelMeshView" },
                "_rootBone": { "ref": "Body/Root#Game::DestructibleVoxelBone" },
                "_weaponAnchorInfos": [ { "WeaponAnchorType": "RightHand",
                                          "TargetTransform": { "ref": "Body/Root#engine::Transform" } } ] } ],
            "children": [
              { "name": "Drawn", "components": [ { "type": "engine::SkinnedMeshRenderer" },
                                                 { "type": "Game::DestructibleVoxelMeshView" } ] },
              { "name": "Root", "components": [ { "type": "Game::DestructibleVoxelBone",
                  "VoxelParts": [ { "ref": "Body/Root/Part#Game::DestructibleVoxelParts" } ] } ],
                "children": [ { "name": "Part", "components": [ { "type": "Game::DestructibleVoxelParts",
                                                                  "_voxelsCount": 4 } ] } ] } ] } ] })",
        "Fighter.json", nullptr);
    engine::GameObject* fighter = engine::Instantiate(*source);
    auto* ragdoll = fighter->GetComponent<Game::DestructibleVoxelRagdoll>();
    Game::DestructibleVoxelRagdollArgs args;
    // A multiplier of 1 keeps the 40 hit points unscaled for the check further down.
    args.ReinforcementRateMultiplier = 1.0;
    ragdoll->Initialize(args);

    Game::DestructibleVoxelSkinnedMesh* body = ragdoll->DestructibleVoxelSkinnedMesh();
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(fighter->GetTransform()->Find("Body")->GetGameObject(), body->GetGameObject());
    // One part of four voxels counts as 1: this is a number of parts, not of voxels.
    EXPECT_EQ(1, body->TotalPartsCount());
    // The 3 stands only in the ragdoll's attributes, so finding it on the body shows that it was
    // handed over.
    EXPECT_EQ(3, body->Attributes().CheckSameLineNumLimit);
    // The template gives the renderer no mesh; the one it draws is the body's dynamic mesh.
    EXPECT_EQ(body->DynamicMesh(), body->DynamicRenderer()->SharedMesh());
    EXPECT_DOUBLE_EQ(40.0, body->VoxelParts()[0]->MaxHitPoint());
    // The template lists no Spine anchor. The lookup then answers with the only entry there is,
    // RightHand, and does not return null.
    const Game::WeaponAnchorInfo* hand = body->GetWeaponAnchorInfo(Game::WeaponAnchorTypes::Spine);
    ASSERT_NE(nullptr, hand);
    EXPECT_EQ(Game::WeaponAnchorTypes::RightHand, hand->WeaponAnchorType);
    // The anchor's target was written as a Transform reference to Body/Root, although the template
    // lists no Transform among that object's components.
    EXPECT_EQ(body->RootBone()->GetTransform(), hand->TargetTransform.Get());
}

} // namespace

/*
 * Checks how a voxel bone keeps count of its parts and when it counts as breakable or lost. The
 * fixture supplies two bones, B below A, with parts 0 to 4 on A and 5 to 9 on B. Destroying parts
 * reports losses to their bone, which lowers its count and raises its event, and a bone bound to a
 * proxy block passes its breaking on to that block. Most tests initialize the fixture first, while
 * those on thresholds and tree building set up what they need themselves.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/voxel/DestructibleVoxelProxyBlock.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/VoxelFixture.h"

using Game::DestructibleVoxelBone;
using Game::DestructibleVoxelParts;
using voxel_test::FieldOf;
using voxel_test::VoxelTest;

namespace {

class DestructibleVoxelBoneTest : public VoxelTest {
protected:
    // Five more parts on bone A, so it holds ten.
    void GrowBoneA()
    {
        // Added before the bone is initialized, so that its starting count takes them in.
        for (int i = 0; i < 5; ++i) {
            parts.push_back(AddPart("Extra" + std::to_string(i), boneA, engine::Vector3(0, 1.0f + i, 0)));
        }
    }

    // Wires the block's body and collider by field name, and leaves initializing the block to the
    // test.
    Game::DestructibleVoxelProxyBlock* AddBlock()
    {
        engine::GameObject* object = engine::GameObject::Create("Head");
        auto* block = object->AddComponent<Game::DestructibleVoxelProxyBlock>();
        FieldOf<engine::Ref<engine::Rigidbody>>(*block, "_rigidbody") = object->AddComponent<engine::Rigidbody>();
        FieldOf<engine::Ref<engine::Collider>>(*block, "_collider") = object->AddComponent<engine::BoxCollider>();
        return block;
    }
};

TEST_F(DestructibleVoxelBoneTest, MayBreakBelowHalfItsPartsOrAtTheFirstLossInSinglePartMode)
{
    GrowBoneA();
    for (const bool singlePart : {false, true}) {
        Game::DestructibleVoxelBoneAttributes attributes;
        attributes.EnabledDestructBoneWithSingleParts = singlePart;
        // Initializing again restores the count to ten, which lets the second mode start fresh
        // after the first has run down to zero.
        boneA->Initialize(nullptr, Game::DestructibleVoxelSkinnedMeshAttributes(), attributes);
        const struct {
            int remaining;
            // With ten parts the limit is below five: exactly half, 5, does not break the bone
            // yet, but 4 does. In single-part mode the first loss, at 9, is enough.
            bool expected;
        } cases[] = {{10, false}, {9, singlePart}, {5, singlePart}, {4, true}, {0, true}};
        int remaining = 10;
        for (const auto& c : cases) {
            // The count is only ever lowered, so the cases have to be listed from most to fewest
            // remaining.
            for (; remaining > c.remaining; --remaining) {
                // A null part still counts as one loss, so the threshold can be tested without
                // destroying real parts.
                boneA->OnDestructedParts(nullptr);
            }
            EXPECT_EQ(c.expected, boneA->CanDestructBone()) << c.remaining << " single " << singlePart;
        }
    }
}

TEST_F(DestructibleVoxelBoneTest, ReportsItsLossOnceHoweverManyLossesArrive)
{
    Initialize();
    int destructed = 0;
    boneB->OnDestructed.Subscribe([&destructed](DestructibleVoxelBone*) { ++destructed; });
    for (int i = 5; i < 10; ++i) {
        parts[i]->Destruct(nullptr);
    }
    EXPECT_EQ(1, destructed);
    EXPECT_TRUE(boneB->IsDestructed());
    // A loss reported after the bone is already gone must neither raise the event again nor take
    // the count below zero.
    boneB->OnDestructedParts(parts[5]);
    EXPECT_EQ(1, destructed);
    EXPECT_EQ(0, boneB->CurrentPartsNum());
}

TEST_F(DestructibleVoxelBoneTest, NearestAlivePartWinsAndTheEarlierOneTakesATie)
{
    Initialize();
    // Parts 1 and 3 lie one unit either side of x = 2, where part 2 is gone.
    parts[2]->Destruct(nullptr);
    // Both candidates are at distance 1, and part 1 wins by coming first in the list.
    EXPECT_EQ(parts[1], boneA->PickAliveNearestParts(engine::Vector3(2, 0, 0)));
    EXPECT_EQ(parts[4], boneA->PickAliveNearestParts(engine::Vector3(9, 0, 0)));
    parts[0]->Destruct(nullptr);
    // Parts 0 and 2 are gone, so the first one still alive is part 1.
    EXPECT_EQ(parts[1], boneA->PickAliveParts());
}

TEST_F(DestructibleVoxelBoneTest, DestructAllPartsEmptiesTheSubtreeAndBreaksTheBlockEvenWhenAlreadyEmpty)
{
    Initialize();
    Game::DestructibleVoxelProxyBlock* block = AddBlock();
    block->Initialize(false);
    // Binding marks the bone's parts as dummies, and the block's body is kinematic while it is
    // whole.
    boneB->BindProxyBlock(block);
    EXPECT_TRUE(parts[5]->IsDummyParts());
    EXPECT_TRUE(block->Rigidbody()->IsKinematic());
    // Empties B beforehand, so the next call finds no part to destroy and has to break the block
    // all the same.
    for (int i = 5; i < 10; ++i) {
        parts[i]->Destruct(nullptr);
    }
    boneB->DestructAllParts(nullptr);
    EXPECT_TRUE(block->IsBroken());
    EXPECT_FALSE(block->Rigidbody()->IsKinematic());

    // Called on the upper bone, this must leave the parts of both bones destroyed.
    boneA->DestructAllParts(nullptr);
    for (DestructibleVoxelParts* part : parts) {
        EXPECT_TRUE(part->IsDestructed()) << part->Name();
    }
    // Unbinding clears the dummy mark even on parts that have already been destroyed.
    boneB->UnbindProxyBlock();
    EXPECT_FALSE(parts[5]->IsDummyParts());
}

TEST_F(DestructibleVoxelBoneTest, BindingNoBlockFlagsThePartsAndWarns)
{
    Initialize();
    LogCapture log;
    boneA->BindProxyBlock(nullptr);
    // The parts are marked although there is no block to stand in for them; the missing block
    // shows up just as a single logged message.
    EXPECT_TRUE(parts[0]->IsDummyParts());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[DestructibleVoxelBone.InitializeProxyBlock] proxy block is null. name: BoneA", log.messages[0].text);
}

TEST_F(DestructibleVoxelBoneTest, BuildsTheTreeFromTransformsAndCountsPartsChildrenFirst)
{
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* spine = engine::GameObject::Create("Spine", root->GetTransform());
    engine::GameObject::Create("Head", spine->GetTransform());
    engine::GameObject::Create("Leg", root->GetTransform());
    DestructibleVoxelBone* bone = DestructibleVoxelBone::BuildBone(root->GetTransform());
    ASSERT_EQ(2u, bone->Children.size());
    DestructibleVoxelBone* spineBone = bone->Children[0].Get();
    EXPECT_EQ(spine, spineBone->GetGameObject());
    EXPECT_EQ(bone, spineBone->Parent.Get());
    std::vector<std::string> names;
    // The visit goes from a bone to its children in transform order, finishing one branch before
    // the next: Head comes before Leg.
    bone->RecursiveExec([&names](DestructibleVoxelBone* each) { names.push_back(each->Name()); });
    EXPECT_EQ((std::vector<std::string>{"Root", "Spine", "Head", "Leg"}), names);

    std::map<const DestructibleVoxelBone*, int> counts;
    // Each bone's entry holds its own parts plus those below it: B has 5, and A has its 5 plus B's
    // 5. The return value is the total for the bone it was called on.
    EXPECT_EQ(10, boneA->CountPartsRecursive(counts));
    EXPECT_EQ(5, counts.at(boneB));
    EXPECT_EQ(10, counts.at(boneA));
}

} // namespace

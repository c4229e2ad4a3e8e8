/*
 * Follows torn-off body parts as a pool passes them from one fighter to another. A part is
 * destructed, waits in the pool, flies to a bone of the receiver and joins it, which raises the
 * receiver's voxel count. The tests cover the pool switched off, the complete transfer, and
 * flights that end early or lose their target. Time passes through RunFrames, with a stepper
 * behaviour updating both fighters.
 */
#include "game/voxel/VoxelPartsPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/Character.h"
#include "game/fighters/FighterRig.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

using engine::Vector3;
using Game::CharacterSideType;

namespace {

// Steps the fighters as their participants do, once per physics step and once per frame; a
// torn-off part moves only while its first body is stepped.
class CharacterStepper : public engine::Behaviour {
public:
    // Each fighter is handed this whole list, itself included, when it is stepped.
    std::vector<Game::CharacterBase*> fighters;

    void FixedUpdate() override
    {
        for (Game::CharacterBase* fighter : fighters) {
            fighter->ManualFixedUpdate(fighters);
        }
    }
    void Update() override
    {
        for (Game::CharacterBase* fighter : fighters) {
            fighter->ManualUpdate(fighters);
        }
    }
};

// Two code-built fighters twelve units apart and a pool that may hand the first one's parts to
// the second. Parts wait half a second; a flight lasts `flightSeconds` unless it arrives first.
class VoxelPartsPoolTest : public fighter_test::FighterRigTest {
protected:
    Game::Character* owner = nullptr;
    Game::Character* receiver = nullptr;
    Game::DestructibleVoxelSkinnedMesh* ownerBody = nullptr;
    Game::DestructibleVoxelSkinnedMesh* receiverBody = nullptr;
    Game::VoxelPartsPool* pool = nullptr;
    Game::DestructibleVoxelParts* part = nullptr;

    void Create(bool enabled, float flightSeconds = 1.0f, float arrivalDistance = 2.0f)
    {
        // The settings are filled in before the fighters are built from them. Minimum and maximum
        // are equal in each pair, which takes the chance out of the wait and the flight time and
        // lets the tests count frames.
        partsAttributes.EnabledAdsorption = enabled;
        partsAttributes.AdsorptionMinInterval = partsAttributes.AdsorptionMaxInterval = 0.5f;
        partsAttributes.AdsorptionMoveMinDuration = partsAttributes.AdsorptionMoveMaxDuration = flightSeconds;
        partsAttributes.EnabledAdsorptionDistanceThreshold = arrivalDistance;
        owner = AddFighter<Game::Character>("Owner", CharacterSideType::Player, {-6, 2, 0});
        receiver = AddFighter<Game::Character>("Receiver", CharacterSideType::Enemy, {6, 2, 0});
        ownerBody = owner->ControlDestructibleVoxelSkinnedMesh();
        receiverBody = receiver->ControlDestructibleVoxelSkinnedMesh();
        engine::GameObject::Create("Fighters")->AddComponent<CharacterStepper>()->fighters = {owner, receiver};
        pool = engine::GameObject::Create("Pool")->AddComponent<Game::VoxelPartsPool>();
        pool->Initialize({owner, receiver});
    }

    // Tears a part off the owner and hands it to the pool.
    void TearOffAndPool()
    {
        part = ownerBody->VoxelParts()[4].Get();
        // The part has to be loose before the pool gets it, as the pool deals in destructed parts.
        part->Destruct(nullptr);
        pool->AddParts(owner, part);
    }

    bool JoinedReceiver() const
    {
        const Game::DestructibleVoxelBone* bone = part->ParentVoxelBone();
        // Both links are checked, the voxel bone and the transform parent, because a part could be
        // counted with the receiver while still hanging elsewhere in the scene. A part without a
        // bone has not joined.
        return bone != nullptr && bone->OwnerDestructibleVoxelSkinnedMesh() == receiverBody &&
               part->GetTransform()->Parent() == bone->GetTransform();
    }
};

TEST_F(VoxelPartsPoolTest, SwitchedOffThePoolKeepsItsPartsForever)
{
    Create(false);
    TearOffAndPool();
    RunFrames(200);
    EXPECT_EQ(pool->DestructedVoxelPartsInfoList().size(), 1u);
    EXPECT_FALSE(part->IsCompletedAdsorptionIntervalTimer());
    EXPECT_FALSE(JoinedReceiver());
    EXPECT_FLOAT_EQ(receiverBody->VoxelPartsRate(), 1.0f);
}

TEST_F(VoxelPartsPoolTest, ATornOffPartFliesToTheOtherFighterAndCountsThereForGood)
{
    Create(true);
    TearOffAndPool();
    // Read after the part was torn off, so the owner's count already lacks it and must not change
    // again when the part joins the receiver.
    const int ownerAlive = ownerBody->AliveVoxelsCount();
    const int receiverAlive = receiverBody->AliveVoxelsCount();

    RunFrames(20);
    EXPECT_EQ(pool->DestructedVoxelPartsInfoList().size(), 1u) << "still waiting";
    RunFrames(80);
    EXPECT_TRUE(pool->DestructedVoxelPartsInfoList().empty());
    ASSERT_TRUE(JoinedReceiver());
    EXPECT_EQ(part->OwnerDestructibleVoxelMesh(), receiverBody);
    EXPECT_EQ(receiverBody->AliveVoxelsCount(), receiverAlive + part->VoxelsCount());
    // The rate can pass 1 because the joined part comes on top of the receiver's full set.
    EXPECT_GT(receiverBody->VoxelPartsRate(), 1.0f);
    EXPECT_EQ(ownerBody->AliveVoxelsCount(), ownerAlive);
    EXPECT_EQ(part->GetGameObject()->Tag(), Game::DestructibleVoxelParts::DEFAULT_TAG_NAME);
    EXPECT_EQ(part->Rigidbody(), nullptr) << "its physics is off";
    EXPECT_FALSE(part->MeshVisible()) << "hidden once joined";

    // The hit is accepted, yet the part was already destructed and stays so. The frames that
    // follow show that it neither drops off nor lowers the receiver's count.
    EXPECT_TRUE(part->ApplyDamage(1e9));
    RunFrames(50);
    EXPECT_TRUE(part->IsDestructed());
    EXPECT_EQ(receiverBody->AliveVoxelsCount(), receiverAlive + part->VoxelsCount()) << "a hit takes nothing off";
    EXPECT_TRUE(JoinedReceiver());
}

TEST_F(VoxelPartsPoolTest, APartWhoseReceiverDiesInFlightFallsAgain)
{
    // An arrival distance of zero keeps the flight from ending early, so the part is still in the
    // air when the receiver dies.
    Create(true, 1.0f, 0.0f);
    TearOffAndPool();
    // Just past the half-second wait: the pool has let the part go, but its one-second flight has
    // barely begun.
    RunFrames(27);
    ASSERT_TRUE(pool->DestructedVoxelPartsInfoList().empty());
    ASSERT_EQ(part->Rigidbody(), nullptr) << "in flight, its physics is off";

    receiverBody->Dead();
    // Read after the death, so the later comparison shows that the part was not added to a dead
    // body.
    const int receiverAlive = receiverBody->AliveVoxelsCount();
    RunFrames(55);
    EXPECT_FALSE(JoinedReceiver());
    EXPECT_EQ(part->OwnerDestructibleVoxelMesh(), ownerBody);
    EXPECT_EQ(receiverBody->AliveVoxelsCount(), receiverAlive);
    ASSERT_NE(part->Rigidbody(), nullptr);
    // With the rigid body back, the part must be falling: ten more frames have to lower it by over
    // 0.1.
    const float height = part->GetTransform()->Position().y;
    RunFrames(10);
    EXPECT_LT(part->GetTransform()->Position().y, height - 0.1f);
}

TEST_F(VoxelPartsPoolTest, APartCloseEnoughToItsJointEndsItsTenSecondFlightEarly)
{
    Create(true, 10.0f, 2.0f);
    TearOffAndPool();
    // Twenty frames fit within the half-second wait, so 125 take little more than three seconds,
    // far less than the ten-second flight. The join must come from the distance check.
    RunFrames(125);
    EXPECT_TRUE(JoinedReceiver());
}

TEST_F(VoxelPartsPoolTest, APartWhoseTargetBoneIsLostInFlightJoinsAnotherLivingBone)
{
    Create(true, 1.0f, 0.0f);
    part = ownerBody->VoxelParts()[4].Get();
    part->Destruct(nullptr);
    const int receiverAlive = receiverBody->AliveVoxelsCount();
    Game::DestructibleVoxelBone* lost = voxelBones["Lower"];
    // Started directly and not through the pool, so the test knows which bone the part is heading
    // for.
    part->StartAdsorptionJoint(receiverBody, Joint("Lower"));
    // Losing all its parts destructs the bone. The receiver itself has to survive, or the part
    // would just fall as in the test of a dying receiver.
    for (const engine::Ref<Game::DestructibleVoxelParts>& each : lost->VoxelParts) {
        each->Destruct(nullptr);
    }
    ASSERT_TRUE(lost->IsDestructed());
    ASSERT_FALSE(receiverBody->IsDead());

    RunFrames(55);
    ASSERT_TRUE(JoinedReceiver());
    EXPECT_NE(part->ParentVoxelBone(), lost);
    EXPECT_GT(part->ParentVoxelBone()->CurrentPartsNum(), 0);
    // The lost bone takes three voxels off the count, and the arriving part adds its own.
    EXPECT_EQ(receiverBody->AliveVoxelsCount(), receiverAlive - 3 + part->VoxelsCount());
}

} // namespace

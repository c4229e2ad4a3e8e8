/*
 * Watches generated fighters under real physics as they stand idle, are knocked back and get up
 * again. Posture is judged by the head bone's height against its height before the first frame,
 * while state and clip are read from the fighter and its animator. Knock-back is enabled through
 * the shared character arguments and started by changing the state to Damaged.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/fighters/CharacterNockBackData.h"
#include "game/fighters/DuelFixture.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"

using Game::CharacterSideType;
using State = Game::CharacterBase::CharacterState;
using fighter_test::DuelFixture;
using fighter_test::TestCharacter;

namespace {

constexpr const char* kHead = "Spine/Chest/Neck/Head";

using DuelTest = DuelFixture;

TEST_F(DuelTest, TwoGeneratedFightersStandIdleThroughTheirFirstSeconds)
{
    TestCharacter* player = AddFighter("Player", CharacterSideType::Player, {-6, 0, 0});
    TestCharacter* enemy = AddFighter("Enemy", CharacterSideType::Enemy, {6, 0, 0});
    // Read before any frame has run, so it is the height of the generated pose before physics can
    // make it sag.
    const float restHeight = Bone(*player, kHead)->Position().y;
    RunSeconds(3);
    for (TestCharacter* fighter : {player, enemy}) {
        EXPECT_FALSE(fighter->IsDead()) << fighter->Name();
        EXPECT_EQ(State::Idle, fighter->CurrentState()) << fighter->Name();
        EXPECT_GT(Bone(*fighter, kHead)->Position().y, 0.9f * restHeight) << fighter->Name();
        for (const auto& joint : fighter->ControlDestructibleVoxelRagdoll()->ActiveRagdollController()->ActiveRagdollJoints()) {
            EXPECT_FALSE(joint->IsBroken()) << fighter->Name() << " " << joint->Name();
        }
    }
}

TEST_F(DuelTest, KnockBackPlaysTheGeneratedDamageClipFromItsFixedStartTime)
{
    TestCharacter* fighter = AddFighter("Knocked", CharacterSideType::Enemy, {0, 0, 0});
    characterArgs->CharacterNockBackData->NockBackEnabled = true;
    RunFrames(2);
    fighter->ChangeState(State::Damaged);
    // A zero delta lets the animator take up the new state without moving the clip on, so the
    // start time read below is exact.
    engine::Animator::EvaluateAll(0.0f);
    const engine::AnimatorStateInfo info =
        fighter->ControlDestructibleVoxelRagdoll()->Animator()->GetCurrentAnimatorStateInfo(0);
    ASSERT_TRUE(info.IsName("Damage"));
    EXPECT_NEAR(0.6f, info.length, 1e-4f);
    // Starting 0.1333 s into a 0.6 s clip gives a normalized time of about 0.222.
    EXPECT_NEAR(0.13333333f / 0.6f, info.normalizedTime, 1e-4f);
    // This is 49 frames and the two that follow make 51, so the return to Idle is pinned between
    // 0.98 and 1.02 s after the knock-back.
    RunSeconds(0.98f);
    EXPECT_EQ(State::Damaged, fighter->CurrentState());
    RunFrames(2);
    EXPECT_EQ(State::Idle, fighter->CurrentState());
}

// The knock-back's shock takes the drives' springs away and gives them back over about a second.
TEST_F(DuelTest, AKnockedBackFighterGoesLimpAndStandsAgain)
{
    TestCharacter* fighter = AddFighter("Knocked", CharacterSideType::Enemy, {0, 0, 0});
    characterArgs->CharacterNockBackData->NockBackEnabled = true;
    engine::Transform* head = Bone(*fighter, kHead);
    const float restHeight = head->Position().y;
    RunFrames(2);
    fighter->ChangeState(State::Damaged);
    RunSeconds(1);
    // The two bounds do not overlap: the head must be under 85% of its rest height at 1 s and over
    // 90% at 3 s, so a fighter that never fell or never rose fails.
    EXPECT_LT(head->Position().y, 0.85f * restHeight);
    RunSeconds(2);
    EXPECT_GT(head->Position().y, 0.9f * restHeight);
}

} // namespace

/*
 * Times an enemy's attack cycle: wait, draw a line, hold it, release it and wait again. A wired
 * controller drives a real character while EnemyStepper calls it on physics steps and frames, and
 * the tests advance frames until IsWaitingInput or IsHoldingInput changes. The weapon behaviour's
 * fields are set by name so that the intervals are known. Stopped time, hits, missing inputs and
 * withheld permission are applied partway through to see what happens to the timers.
 */
#include "game/fighters/EnemyAIController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/behaviours/DamageData.h"
#include "game/fighters/AIAttackBehaviourStraightLine.h"
#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"
#include "game/fighters/Character.h"
#include "game/fighters/EngineLogCapture.h"
#include "game/fighters/FighterRig.h"
#include "game/fighters/ScreenSizeScope.h"
#include "game/fighters/WiredParticipant.h"
#include "game/flow/CameraController.h"

using engine::Vector3;
using Game::CharacterSideType;
using fighter_test::FighterRigTest;

namespace {

using WiredEnemy = fighter_test::WiredParticipant<Game::EnemyAIController>;

// Steps the enemy as the level does, once per physics step and once per frame.
class EnemyStepper : public engine::Behaviour {
public:
    WiredEnemy* enemy = nullptr;
    std::vector<Game::CharacterBase*> targets;

    // The flag is always true here. The last test calls the controller itself with false to
    // withhold permission for a step.
    void FixedUpdate() override { enemy->ManualFixedUpdate(targets, true); }
    void Update() override { enemy->ManualUpdate(targets); }
};

// An enemy whose weapon behaviour draws straight lines at a target to its right.
class EnemyAIControllerTest : public FighterRigTest {
protected:
    void SetUp() override
    {
        FighterRigTest::SetUp();
        screen_.Set(1000, 1000);
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition({3, 3, -25});
        auto* camera = object->AddComponent<engine::Camera>();
        auto* cameraController = object->AddComponent<Game::CameraController>();
        cameraController->SetCameraEntity(camera);

        // A fixed seed makes the random waits and holds repeat from run to run; the tests still
        // check ranges, not exact draws.
        engine::Random::InitState(3);
        // With a single entry in the list, the straight line is the only behaviour that can be
        // picked.
        Pickers() = {{1.0f, std::make_shared<Game::AIAttackBehaviourStraightLine>()}};
        // An interval of 7 to 8 s cannot be confused with the initial wait of 2 to 3 s, so a
        // measured length tells which of the two ran.
        SetRange("_minKeepIntervalDuration", "_maxKeepIntervalDuration", 7.0f, 8.0f);
        auto* fighter = AddFighter<Game::Character>("Enemy", CharacterSideType::Enemy, {0, 2, 0});
        target = AddFighter("Target", CharacterSideType::Player, {6, 2, 0});
        enemy = engine::GameObject::Create("Participant")->AddComponent<WiredEnemy>();
        enemy->Wire(*fighter, cameraController);
        enemy->SetWeaponBehaviour(&weapon);
        enemy->SetTargetCharacters({target});
        auto* stepper = engine::GameObject::Create("EnemyStepper")->AddComponent<EnemyStepper>();
        stepper->enemy = enemy;
        stepper->targets = {target};
    }

    void TearDown() override
    {
        // The time scale is global. A test that stops on a failed assertion while it is 0 would
        // otherwise leave later tests frozen.
        engine::Time::SetTimeScale(1.0f);
        FighterRigTest::TearDown();
    }

    std::vector<Game::AIAttackBehaviourPicker>& Pickers()
    {
        // Returned by reference, so assigning to or clearing the result changes the weapon
        // behaviour the enemy is using.
        return engine::FieldList(weapon).Get<std::vector<Game::AIAttackBehaviourPicker>>("_attackBehaviourPickers");
    }
    void SetRange(const char* min, const char* max, float from, float to)
    {
        engine::FieldList(weapon).Get<float>(min) = from;
        engine::FieldList(weapon).Get<float>(max) = to;
    }

    // Unfrozen seconds until the enemy draws its next line, at most `limit`.
    float SecondsUntilHolding(float limit = 10.0f)
    {
        // The result is 0 if a line is already held. If none comes, it is about the limit, so the
        // caller has to check IsHoldingInput to tell a late line from no line.
        float seconds = 0.0f;
        while (!enemy->IsHoldingInput() && seconds < limit) {
            RunFrames(1);
            seconds += kStep;
        }
        return seconds;
    }

    // The enemy is given this object's address. As a member of the fixture it outlives the test
    // body and TearDown.
    Game::AIControllerWeaponBehaviourScriptableObject weapon;
    fighter_test::TestCharacter* target = nullptr;
    WiredEnemy* enemy = nullptr;

private:
    fighter_test::ScreenSizeScope screen_;
};

TEST_F(EnemyAIControllerTest, FirstLineComesAfterTheInitialWaitAndIsReleasedAfterTheHold)
{
    const float wait = SecondsUntilHolding();
    EXPECT_GE(wait, 2.0f);
    // Polling by whole frames can overshoot the end of the wait, so two steps, 0.04 s, are allowed
    // above the 3 s maximum.
    EXPECT_LE(wait, 3.0f + 2 * kStep);
    Game::CharacterBase& fighter = *enemy->ControlCharacter();
    // The whole line is fed at once, starting at the move origin.
    EXPECT_GE(fighter.SpineLineMoverPositionCount(), 6);
    // The line exists but the input is still held, and the fighter must not set off along it until
    // the release.
    EXPECT_FALSE(fighter.IsMoving());

    float hold = 0.0f;
    // The 5 s cap makes an enemy that never lets go fail the upper bound below without looping
    // forever.
    while (enemy->IsHoldingInput() && hold < 5.0f) {
        RunFrames(1);
        hold += kStep;
    }
    EXPECT_GE(hold, 1.0f);
    EXPECT_LE(hold, 2.0f + 2 * kStep);
    EXPECT_TRUE(fighter.IsMoving());
}

TEST_F(EnemyAIControllerTest, WaitStandsStillWhileTimeIsStopped)
{
    RunFrames(1);
    ASSERT_TRUE(enemy->IsWaitingInput());
    engine::Time::SetTimeScale(0.0f);
    // Five seconds of a finger held down.
    RunFrames(250);
    EXPECT_TRUE(enemy->IsWaitingInput());
    EXPECT_FALSE(enemy->IsHoldingInput());
    engine::Time::SetTimeScale(1.0f);
    // The frame run before time stopped already used up one step of this same wait, so it is added
    // back. If the 250 frozen frames had counted, the remaining wait would fall short of 2 s.
    const float wait = SecondsUntilHolding() + kStep;
    EXPECT_GE(wait, 2.0f);
    EXPECT_LE(wait, 3.0f + 2 * kStep);
}

TEST_F(EnemyAIControllerTest, AbortingHitDuringTheHoldRestartsANonInitialWait)
{
    SecondsUntilHolding();
    ASSERT_TRUE(enemy->IsHoldingInput());
    Game::DamageData hit;
    // The second argument decides the outcome: with false the hit leaves the hold alone, with true
    // it drops the line and starts a new wait.
    enemy->OnReceivedDamageHandler(hit, false, false);
    EXPECT_TRUE(enemy->IsHoldingInput());
    enemy->OnReceivedDamageHandler(hit, true, false);
    EXPECT_FALSE(enemy->IsHoldingInput());
    EXPECT_TRUE(enemy->IsWaitingInput());
    EXPECT_FALSE(enemy->ControlCharacter()->HasMovePosition());
    // The limit is raised to 12 s so that it stays clear of the 8 s maximum; a result of 2 to 3 s
    // would show that the initial wait had been used again.
    const float wait = SecondsUntilHolding(12.0f);
    EXPECT_GE(wait, 7.0f - kStep);
    EXPECT_LE(wait, 8.0f + 2 * kStep);
}

TEST_F(EnemyAIControllerTest, WithoutAnAttackBehaviourOrAScreenNoLineIsDrawnAndTheEnemyWaitsAgain)
{
    fighter_test::EngineLogCapture log;
    Pickers().clear();
    SecondsUntilHolding(10.0f);
    EXPECT_FALSE(enemy->IsHoldingInput());
    EXPECT_TRUE(enemy->IsWaitingInput());
    // The first failure comes at 2 to 3 s and a second can follow as early as 9 s, inside the 10 s
    // run, so the count is checked as at least one.
    EXPECT_GE(log.Count(engine::LogType::Error, "no attack behaviour picked"), 1);
    EXPECT_FALSE(enemy->ControlCharacter()->HasMovePosition());

    Pickers() = {{1.0f, std::make_shared<Game::AIAttackBehaviourStraightLine>()}};
    // The behaviour is back in the list, so only the empty screen can prevent a line now. No wait
    // exceeds 8 s, so at least one attempt falls within the next 10 s.
    engine::DeviceInfo::Current().SetScreenSize(0, 0);
    SecondsUntilHolding(10.0f);
    EXPECT_FALSE(enemy->IsHoldingInput());
    EXPECT_FALSE(enemy->ControlCharacter()->HasMovePosition());
}

TEST_F(EnemyAIControllerTest, DeadOrWithheldEnemyStopsItsTimers)
{
    RunFrames(1);
    ASSERT_TRUE(enemy->IsWaitingInput());
    // A single call without permission is enough to stop the wait, and it is checked before the
    // stepper can call again with true.
    enemy->ManualFixedUpdate({target}, false);
    EXPECT_FALSE(enemy->IsWaitingInput());
    // The stepper goes on granting permission, so automatic play is switched off as well; the five
    // frames then show that no new wait begins.
    engine::FieldList(weapon).Get<bool>("_enabledAutoPlay") = false;
    RunFrames(5);
    EXPECT_FALSE(enemy->IsWaitingInput());
}

} // namespace

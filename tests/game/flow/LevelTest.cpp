/*
 * Checks when a Level moves the physics world on, and how an upgrade window holds and returns the
 * time scale. The fixture switches automatic simulation off, so a body left in the air falls only
 * if ManualFixedUpdate steps the world. Each test builds a level from LevelArgs, starts it where
 * the case asks for it, calls ManualFixedUpdate by hand with a state machine and a pause flag, and
 * then compares the body's height with the 10 it began at.
 */
#include "game/flow/Level.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/flow/LevelArgs.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/ReinforcementSelectManager.h"
#include "game/progression/UIManager.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/utilities/ServiceLocator.h"

namespace {

using State = Game::MainGameState;
using GameStateMachine = Game::Level::GameStateMachine;

// A weapon window whose openness the test sets.
class StubWeaponSelectManager : public Game::WeaponSelectManager {
public:
    bool IsOpeningSelectWindow() const override { return open; }
    bool open = false;
};

// A level without participants or camera, stepped by hand; a free body shows whether the
// level advanced the physics world.
class LevelTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        engine::Time::SetFixedStep(0.02f);
        engine::Physics::SetAutoSimulation(false);
        registry_->Clear();
    }
    // Time scale and automatic simulation are engine-wide settings, so they are put back for
    // whichever test runs next; the upgrade window test ends with the scale at 0.1.
    void TearDown() override
    {
        registry_->Clear();
        engine::Time::SetTimeScale(1.0f);
        engine::Physics::SetAutoSimulation(true);
        SceneTest::TearDown();
    }

    // Leaves the level initialized but not started, since the behaviour before StartLevel is
    // itself under test.
    Game::Level* MakeLevel(const Game::LevelArgs& args)
    {
        auto* level = engine::GameObject::Create("Level")->AddComponent<Game::Level>();
        level->Initialize(args);
        return level;
    }

    static engine::Rigidbody* MakeProbeBody()
    {
        engine::GameObject* object = engine::GameObject::Create("Probe");
        object->GetTransform()->SetPosition({0, 10, 0});
        object->AddComponent<engine::SphereCollider>();
        return object->AddComponent<engine::Rigidbody>();
    }

    engine::FrameLoop loop_;
    Utilities::ServiceLocator* registry_ =
        engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    Game::InputController* input_ = engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
};

// Before the start the state and the window make no difference and a pause alone stops the world.
// After it, Playing, Completed and Failed advance while Loading and None do not, and an open
// window or a pause stops even the states that advance.
TEST_F(LevelTest, PhysicsAdvancesBeforeTheStartAndThenOnlyInAFightStateWithNoWindowOpenAndNoPause)
{
    struct Case {
        State state;
        bool started;
        bool windowOpen;
        bool paused;
        bool advances;
    };
    const Case cases[] = {
        {State::Loading, false, false, false, true},   {State::None, false, false, false, true},
        {State::Loading, false, true, false, true},    {State::Loading, false, false, true, false},
        {State::Playing, true, false, false, true},    {State::Completed, true, false, false, true},
        {State::Failed, true, false, false, true},     {State::Loading, true, false, false, false},
        {State::None, true, false, false, false},      {State::Playing, true, true, false, false},
        {State::Completed, true, true, false, false},  {State::Playing, true, false, true, false},
        {State::Failed, true, false, true, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        auto* window = engine::GameObject::Create("Weapons")->AddComponent<StubWeaponSelectManager>();
        Game::LevelArgs args;
        args.WeaponSelectManager = window;
        Game::Level* level = MakeLevel(args);
        if (c.started) {
            level->StartLevel();
        }
        // The window opens after StartLevel, so the start itself runs the same way in each started
        // case.
        window->open = c.windowOpen;
        engine::Rigidbody* body = MakeProbeBody();
        GameStateMachine machine(c.state);

        level->ManualFixedUpdate(machine, *input_, c.paused);

        EXPECT_EQ(c.advances, body->GetTransform()->Position().y < 10.0f) << "case " << i;
        // The next case puts its probe at the same point, where a body left over from this one
        // would overlap it and could push it.
        engine::DestroyImmediate(body->GetGameObject());
        engine::DestroyImmediate(level->GetGameObject());
        engine::DestroyImmediate(window->GetGameObject());
    }
}

TEST_F(LevelTest, AnUpgradeWindowRunsTheFightAtFullSpeedAndGivesBackALoweredTimeScaleOnClose)
{
    auto* shop = engine::GameObject::Create("Shop")->AddComponent<Game::ReinforcementSelectManager>();
    Game::LevelArgs args;
    args.ReinforcementSelectManager = shop;
    args.UiManager = engine::GameObject::Create("UI")->AddComponent<Game::UIManager>();
    Game::Level* level = MakeLevel(args);
    level->StartLevel();
    // Lowered before the window opens, because this is the value that closing must bring back, not
    // the default of 1.
    engine::Time::SetTimeScale(0.1f);

    // No frame runs between this call and the check below, so the routine has to raise the time
    // scale before it first suspends.
    engine::StartRoutine(*level, level->CoOpenReinforcementSelectWindow());
    EXPECT_FLOAT_EQ(1.0f, engine::Time::TimeScale());
    // While it is open the world stands still even in play.
    engine::Rigidbody* body = MakeProbeBody();
    GameStateMachine machine(State::Playing);
    level->ManualFixedUpdate(machine, *input_, false);
    EXPECT_FLOAT_EQ(10.0f, body->GetTransform()->Position().y);

    level->CloseReinforcementSelectWindowAndCloseUnlockResourceWindow();
    EXPECT_FLOAT_EQ(0.1f, engine::Time::TimeScale());
    // Same machine, same state and no pause as in the step that left the body at 10, so the closed
    // window is what lets it fall now.
    level->ManualFixedUpdate(machine, *input_, false);
    EXPECT_LT(body->GetTransform()->Position().y, 10.0f);
}

} // namespace

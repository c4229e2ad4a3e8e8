/*
 * Drives Main frame by frame through a test level and checks its state changes, the settings it
 * takes from the level table, the saved records it reads and writes, and the scenes it loads.
 * Input is prepared first: a table written as JSON, a record put into preferences, or fields set
 * by name; Main is then instantiated and frames are run. ProbeLevel raises its end flags at a
 * chosen step and records the state seen in each step, so the tests can tell a request from the
 * state change that follows it. Time scale, preferences, loaded assets and scenes outlive a single
 * Main, so looping tests and the teardown code reset what they touch.
 */
#include "game/flow/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../hypercasual/KitTest.h"
#include "FlowFixture.h"
#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/core/FieldList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/render/Camera.h"
#include "game/flow/CameraController.h"
#include "game/flow/Level.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayableManager.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/hypercasual/SystemService.h"
#include "game/utilities/ServiceLocator.h"

namespace FlowTesting {

// A level that reports what the test tells it to from its n-th physics step on, and keeps
// the state it was stepped in each time.
class ProbeLevel : public Game::Level {
public:
    using Game::Level::ManualFixedUpdate;

    void ManualFixedUpdate(GameStateMachine& gameStateMachine, Game::InputController& /*inputController*/,
                           bool /*needsPausedPhysics*/) override
    {
        // Recording comes before the comparison, so steps are counted from 1 and the flags go up
        // within the step that matches. They are not cleared here afterwards.
        seen.push_back(gameStateMachine.CurrentState());
        if (static_cast<int>(seen.size()) == reportAtStep) {
            _isCleared = reportsCleared;
            _isFailed = reportsFailed;
            _needsRestart = reportsRestart;
        }
    }
    bool IsNeededRestart() const override { return _needsRestart; }
    std::string EnvironmentSceneName() const override { return _environment; }

    void Fields(engine::FieldVisitor& v) override
    {
        // The base fields are visited first, then the environment name is added under its own key,
        // which lets content set it by name although the member is private.
        Game::Level::Fields(v);
        v.Field("_environment", _environment);
    }

    std::vector<Game::MainGameState> seen;
    // The count is at least 1 when it is compared, so -1 matches no step and the level reports
    // nothing.
    int reportAtStep = -1;
    bool reportsCleared = false;
    bool reportsFailed = false;
    bool reportsRestart = false;

private:
    bool _needsRestart = false;
    std::string _environment;
};

} // namespace FlowTesting

PENMARROW_REGISTER_COMPONENT(FlowTesting::ProbeLevel);

namespace {

using Game::Main;
using State = Game::MainGameState;
using FlowTesting::ProbeLevel;

class MainTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        UseLocalServices();
    }
    void TearDown() override
    {
        // The time scale is global and one test sets it to zero. Restoring it here also covers a
        // test that stops early on a failed assertion.
        engine::Time::SetTimeScale(1.0f);
        KitTest::TearDown();
    }

    // Equal to the _fixedDeltaTime that WriteTable puts in the table, so a frame at normal time
    // scale amounts to one physics step. The tests rely on this when they count steps in frames.
    double FrameTime() const override { return 0.025; }

    // Instantiates the template without running a frame, so a test can still change fields before
    // Main takes its first step. main_ is overwritten on each call; loops therefore destroy the
    // previous object before they start another.
    Main* StartMain()
    {
        engine::GameObject* root = engine::Instantiate(*engine::Resources::Load<engine::Template>("Main/Main"));
        main_ = root->GetComponent<Main>();
        return main_;
    }

    // The fixture table with these sound and vibration switches and level names.
    void WriteTable(bool seFunctionEnabled, bool vibrationFunctionEnabled, const std::string& name = "v103mi2",
                    const std::string& levels = R"(["Probe"])", bool cameraInRoot = false)
    {
        // The levels argument is pasted in as raw JSON, so callers pass the brackets and quotes
        // themselves, while the name becomes the file name.
        const std::string text = std::string(R"({ "type": "Game::LevelListScriptableObject",
  "_cameraContrlllerInRootEnabled": )") + (cameraInRoot ? "true" : "false") + R"(, "_cameraControllerName": "Wide",
  "_fixedDeltaTime": 0.025, "_maximumDeltaTime": 0.2, "_physicsGravity": [0, -5, 0],
  "_gameSettingsBehaviour": { "SeFunctionEnabled": )" +
                                 (seFunctionEnabled ? "true" : "false") + R"(, "VibrationFunctionEnabled": )" +
                                 (vibrationFunctionEnabled ? "true" : "false") + R"( },
  "_levelNames": )" + levels + " }";
        // Rewriting the file does not replace a table that is already loaded. Loops that write a
        // new table unload unused assets and pump the async work before this call.
        root_.Write("Resources/LevelLists/" + name + ".json",
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }

    // The result is dereferenced straight away, so the record must already be registered; the
    // tests ask for it only after Main has run a frame.
    static Game::SaveDataModel& Record()
    {
        return *Utilities::ServiceLocator::Instance()->Resolve<Game::SaveDataModel>();
    }
    static Vornik::HyperCasual::SystemService& Hub()
    {
        return *Utilities::ServiceLocator::Instance()->Resolve<Vornik::HyperCasual::SystemService>();
    }

    // Frames until Main plays, at most a hundred.
    ProbeLevel* RunUntilPlaying()
    {
        // A hundred frames of 0.025 are 2.5 seconds of game time. If they run out, the current
        // level is still returned, so a non-null result alone does not prove that play has begun.
        // Null means there is no level or it is not a ProbeLevel.
        for (int i = 0; i < 100 && main_->CurrentState() != State::Playing; ++i) {
            RunFrame();
        }
        return dynamic_cast<ProbeLevel*>(main_->CurrentLevel());
    }

    // As a fixture member it is built before SetUp runs and destroyed after TearDown, so the
    // assets are in place for the whole test.
    TemporaryAssetsRoot root_{FlowTesting::Fixtures() / "Driving"};
    Main* main_ = nullptr;
};

TEST_F(MainTest, StartsLoadingAtTheFirstStepAndPlaysOnceTheLevelIsLoaded)
{
    StartMain();
    EXPECT_EQ(main_->CurrentState(), State::None);
    RunFrame();
    EXPECT_EQ(main_->CurrentState(), State::Loading);
    ProbeLevel* level = RunUntilPlaying();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(main_->CurrentState(), State::Playing);
    ASSERT_FALSE(level->seen.empty());
    // The level is already stepped while Main is still loading; its first step does not wait for
    // play.
    EXPECT_EQ(level->seen.front(), State::Loading);
}

TEST_F(MainTest, TakesTheEngineSettingsFromTheTableAndStepsPhysicsItself)
{
    StartMain();
    RunFrame();
    EXPECT_FALSE(engine::Physics::AutoSimulation());
    EXPECT_FLOAT_EQ(engine::Time::FixedStep(), 0.025f);
    EXPECT_FLOAT_EQ(engine::Time::MaximumFrameStep(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -5.0f);
}

struct EndCase {
    bool cleared;
    bool failed;
    bool restart;
    State expected;
};

// The rows fix the precedence when several flags go up in the same step: cleared wins over failed,
// and failed wins over restart.
TEST_F(MainTest, ALevelEndRequestedInOneStepIsEnteredInTheNext)
{
    const EndCase cases[] = {{true, false, false, State::Completed},
                             {true, true, false, State::Completed},
                             {false, true, false, State::Failed},
                             {false, true, true, State::Failed},
                             {false, false, true, State::Loading}};
    for (const EndCase& c : cases) {
        SCOPED_TRACE(std::string("cleared ") + (c.cleared ? "on" : "off") + ", failed " + (c.failed ? "on" : "off") +
                     ", restart " + (c.restart ? "on" : "off"));
        StartMain();
        ProbeLevel* level = RunUntilPlaying();
        ASSERT_NE(level, nullptr);
        // With 3 steps seen, the report comes in step 5. Two frames reach that step and leave Main
        // playing with the request pending; the third frame enters the new state.
        level->reportAtStep = static_cast<int>(level->seen.size()) + 2;
        level->reportsCleared = c.cleared;
        level->reportsFailed = c.failed;
        level->reportsRestart = c.restart;
        RunFrames(2);
        EXPECT_EQ(main_->CurrentState(), State::Playing);
        RunFrame();
        EXPECT_EQ(main_->CurrentState(), c.expected);
        // After a restart the old level pointer is not relied on. In the other cases the last
        // recorded state is the new one, so Main changes state before it steps the level in that
        // frame.
        if (c.expected != State::Loading) {
            EXPECT_EQ(level->seen.back(), c.expected);
        }
        engine::DestroyImmediate(main_->GetGameObject());
    }
}

TEST_F(MainTest, ALevelThatEndsBeforePlayRequestsNothingUntilItPlays)
{
    StartMain();
    RunFrame();
    auto* level = dynamic_cast<ProbeLevel*>(main_->CurrentLevel());
    ASSERT_NE(level, nullptr);
    // The next step falls before play begins. The flag stays up from then on, so Main first acts
    // on it in the first playing step and enters Completed one frame later.
    level->reportAtStep = static_cast<int>(level->seen.size()) + 1;
    level->reportsCleared = true;
    RunUntilPlaying();
    EXPECT_EQ(main_->CurrentState(), State::Playing);
    RunFrame();
    EXPECT_EQ(main_->CurrentState(), State::Completed);
}

TEST_F(MainTest, APendingRequestWaitsWhileTimeStandsStill)
{
    StartMain();
    RunUntilPlaying();
    // This only places a request; the state changes in a later physics step. At time scale zero no
    // such step comes, so three frames leave Main playing, and one frame at normal scale is enough
    // to enter Failed.
    main_->ChangeState(State::Failed);
    engine::Time::SetTimeScale(0.0f);
    RunFrames(3);
    EXPECT_EQ(main_->CurrentState(), State::Playing);
    engine::Time::SetTimeScale(1.0f);
    RunFrame();
    EXPECT_EQ(main_->CurrentState(), State::Failed);
}

struct MuteCase {
    const char* name;
    bool seFunctionEnabled;
    bool vibrationFunctionEnabled;
    bool expectedMuted;
    bool expectedVibration;
};

TEST_F(MainTest, AFirstRunTakesTheDefaultSoundAndVibrationUnlessTheTableSwitchesThemOff)
{
    const MuteCase cases[] = {{"both on", true, true, false, true},
                              {"sound off", false, true, true, true},
                              {"vibration off", true, false, false, false}};
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without stored preferences each case counts as a first run. Otherwise the record saved
        // by the previous case would decide the values instead of the table.
        engine::Preferences::Shared().DeleteAll();
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::PumpAsync();
        WriteTable(c.seFunctionEnabled, c.vibrationFunctionEnabled);
        StartMain();
        RunFrame();
        EXPECT_EQ(Record().SeMuted, c.expectedMuted);
        // The live record and the stored copy are checked separately, which shows that the
        // defaults are also saved during the first frame.
        EXPECT_EQ(Hub().LoadUserData<Game::SaveDataModel>().SeMuted, c.expectedMuted);
        EXPECT_EQ(Hub().VibrationEnabled(), c.expectedVibration);
        engine::DestroyImmediate(main_->GetGameObject());
    }
}

TEST_F(MainTest, ALegacyRecordKeepsItsMuteAndLevel)
{
    Game::SaveDataModel legacy;
    legacy.SeMuted = true;
    legacy.LevelIndex = 1;
    Game::SaveDataUtilities::Save(Game::SaveData::SAVE_DATA_KEY, legacy);
    // Index 1 needs a second entry to be in range. Both switches are on, so the mute can come only
    // from the saved record.
    WriteTable(true, true, "v103mi2", R"(["Probe", "Probe"])");
    StartMain();
    RunFrame();
    EXPECT_TRUE(Record().SeMuted);
    EXPECT_TRUE(Hub().VibrationEnabled());
    EXPECT_EQ(main_->GetGameObject()->GetComponentInChildren<Game::LevelManager>()->CurrentLevelIndex(), 1);
}

TEST_F(MainTest, ALegacyRecordGivesTheMuteAndTheSettingsRecordTheVibration)
{
    // A settings record from before the user data moved into it, with vibration off.
    engine::Preferences::Shared().SetString(Vornik::HyperCasual::SystemService::kSaveDataKey,
                                            R"({"vibrationEnabled":false})");
    Game::SaveDataModel legacy;
    legacy.SeMuted = false;
    Game::SaveDataUtilities::Save(Game::SaveData::SAVE_DATA_KEY, legacy);
    // With both switches on, the table cannot be what turns vibration off; that value has to come
    // from the settings record.
    WriteTable(true, true);
    StartMain();
    RunFrame();
    EXPECT_FALSE(Record().SeMuted);
    EXPECT_FALSE(Hub().LoadUserData<Game::SaveDataModel>().SeMuted);
    EXPECT_FALSE(Hub().VibrationEnabled());
}

TEST_F(MainTest, ThePlayableEditionStartsAtTheFirstLevelOfItsOwnTable)
{
    Game::SaveDataModel legacy;
    legacy.LevelIndex = 1;
    Game::SaveDataUtilities::Save(Game::SaveData::SAVE_DATA_KEY, legacy);
    WriteTable(true, true, "v103mi2", R"(["Probe", "Probe"])");
    // The tables differ in length, so a count of 3 shows which one was used. The saved index 1
    // would be valid in either, so index 0 shows that it was ignored.
    WriteTable(true, true, "Playable", R"(["Probe", "Probe", "Probe"])");
    StartMain();
    // It switches its own object off until it is initialised.
    auto* playable = engine::GameObject::Create("Playable")->AddComponent<Game::PlayableManager>();
    engine::FieldList(*playable).Get<bool>("_playableBehaviourEnabled") = true;
    engine::FieldList(*playable).Get<std::string>("_playableLevelTableName") = "Playable";
    // The manager has to be linked before the first frame, because that is when Main chooses its
    // table.
    engine::FieldList(*main_).Get<engine::Ref<Game::PlayableManager>>("_playableManager") = playable;
    RunFrame();
    const auto* levels = main_->GetGameObject()->GetComponentInChildren<Game::LevelManager>();
    EXPECT_EQ(levels->CurrentLevelIndex(), 0);
    EXPECT_EQ(levels->LevelList()->Count(), 3);
}

TEST_F(MainTest, TheFightCameraInTheRootReplacesTheDefaultCamera)
{
    for (const bool inRoot : {true, false}) {
        SCOPED_TRACE(inRoot ? "in the root" : "per level");
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::PumpAsync();
        WriteTable(true, true, "v103mi2", R"(["Probe"])", inRoot);
        StartMain();
        // Taken before the first frame, while the default camera still exists. A Ref can be asked
        // afterwards whether its object is alive, which a raw pointer could not answer.
        engine::Ref<engine::Camera> defaultCamera = main_->GetGameObject()->GetComponentInChildren<engine::Camera>(true);
        RunFrame();
        // A level brings its own camera under itself; the root's is Main's child.
        const Game::CameraController* fightCamera = nullptr;
        for (const auto* camera : main_->GetGameObject()->GetComponentsInChildren<Game::CameraController>(true)) {
            if (camera->GetTransform()->Parent() == main_->GetTransform()) {
                fightCamera = camera;
            }
        }
        EXPECT_EQ(fightCamera != nullptr, inRoot);
        if (inRoot) {
            EXPECT_EQ(fightCamera->GetTransform()->Parent(), main_->GetTransform());
            EXPECT_FALSE(defaultCamera.IsAlive());
        } else {
            ASSERT_TRUE(defaultCamera.IsAlive());
            EXPECT_TRUE(defaultCamera->Enabled());
        }
        engine::DestroyImmediate(main_->GetGameObject());
    }
}

// Main in a scene named as the game's own, playing through the table's levels in order,
// with every scene load and unload counted.
class MainLoadingTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        // Created and made active before the subscriptions below, so this scene adds nothing to
        // the events.
        engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(Main::MAIN_SCENE_NAME));
        loadedToken_ = engine::SceneManager::SceneLoaded().Subscribe([this](engine::Scene* scene, engine::LoadSceneMode) {
            events_.push_back("load " + scene->Name());
        });
        unloadedToken_ = engine::SceneManager::SceneUnloaded().Subscribe([this](engine::Scene* scene) {
            // The state is noted at the moment of the unload, so a test can show that the old
            // scene went before play began.
            events_.push_back("unload " + scene->Name() + " in " + std::string(StateName()));
        });
    }
    void TearDown() override
    {
        // Unsubscribing comes first: the unload handler reads main_, which is destroyed next, and
        // the loop below unloads scenes.
        engine::SceneManager::SceneLoaded().Unsubscribe(loadedToken_);
        engine::SceneManager::SceneUnloaded().Unsubscribe(unloadedToken_);
        engine::DestroyImmediate(main_->GetGameObject());
        // Scenes outlive the test; the next one starts with the first scene alone.
        while (engine::SceneManager::SceneCount() > 1) {
            // Index 1 is used each time because the list shrinks while scene 0 stays. Pumping
            // completes the unload; without it the count would not drop and the loop would not
            // end.
            engine::SceneManager::UnloadSceneAsync(engine::SceneManager::GetSceneAt(1));
            engine::Resources::PumpAsync();
        }
        MainTest::TearDown();
    }

    // Any state other than Playing is reported as "Loading", including None and the end states.
    const char* StateName() const { return main_->CurrentState() == State::Playing ? "Playing" : "Loading"; }

    void Play(const std::string& levels)
    {
        WriteTable(true, true, "v103mi2", levels);
        StartMain();
        ASSERT_NE(RunUntilPlaying(), nullptr);
    }

    // The next level of the table, reached by a restart at it.
    void PlayNext()
    {
        auto* levels = main_->GetGameObject()->GetComponentInChildren<Game::LevelManager>();
        auto* level = dynamic_cast<ProbeLevel*>(main_->CurrentLevel());
        // The index moves before the restart is requested, so the reload picks up the new level.
        // The report comes in the next step and the change one step later, well within the ten
        // frames allowed.
        levels->SetLevelIndex(levels->CurrentLevelIndex() + 1);
        level->reportAtStep = static_cast<int>(level->seen.size()) + 1;
        level->reportsRestart = true;
        for (int i = 0; i < 10 && main_->CurrentState() == State::Playing; ++i) {
            RunFrame();
        }
        ASSERT_EQ(main_->CurrentState(), State::Loading);
        ASSERT_NE(RunUntilPlaying(), nullptr);
    }

    static bool Loaded(const char* name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }
    bool DummyLightOn() const
    {
        return main_->GetTransform()->Find("DummyLight")->GetGameObject()->ActiveSelf();
    }

    // Tests that move on to a second level clear this after the first, so that only the transition
    // is compared.
    std::vector<std::string> events_;
    std::uint64_t loadedToken_ = 0;
    std::uint64_t unloadedToken_ = 0;
};

TEST_F(MainLoadingTest, TheFirstLevelLoadsItsEnvironmentAndPutsTheDummyLightOut)
{
    Play(R"(["InDunes"])");
    EXPECT_EQ(events_, (std::vector<std::string>{"load Dunes"}));
    EXPECT_FALSE(DummyLightOn());
    // The environment is loaded beside the main scene, which stays the active one.
    EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), Main::MAIN_SCENE_NAME);
}

TEST_F(MainLoadingTest, TheSameEnvironmentAgainIsNeitherLoadedNorUnloaded)
{
    Play(R"(["InDunes", "InDunes"])");
    events_.clear();
    PlayNext();
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(Loaded("Dunes"));
}

TEST_F(MainLoadingTest, AnotherEnvironmentStartsPlayOnceThePreviousSceneIsUnloaded)
{
    Play(R"(["InDunes", "InHarbour"])");
    events_.clear();
    PlayNext();
    // The order matters: the new environment is loaded before the old one is unloaded, and both
    // happen before play resumes.
    EXPECT_EQ(events_, (std::vector<std::string>{"load Harbour", "unload Dunes in Loading"}));
    EXPECT_FALSE(Loaded("Dunes"));
    EXPECT_FALSE(DummyLightOn());
}

TEST_F(MainLoadingTest, NoEnvironmentAfterANamedOneUnloadsItAndLightsTheMainScene)
{
    Play(R"(["InDunes", "Probe"])");
    events_.clear();
    PlayNext();
    EXPECT_EQ(events_, (std::vector<std::string>{"unload Dunes in Loading"}));
    EXPECT_TRUE(DummyLightOn());
}

TEST_F(MainLoadingTest, AnEnvironmentWithoutAControllerStillPlays)
{
    Play(R"(["InBare"])");
    EXPECT_TRUE(Loaded("Bare"));
    EXPECT_FALSE(DummyLightOn());
    EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), Main::MAIN_SCENE_NAME);
}

TEST_F(MainLoadingTest, ALevelWithoutAnEnvironmentLoadsNoScene)
{
    Play(R"(["Probe"])");
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(DummyLightOn());
}

TEST_F(MainTest, ContentFaultsHoldTheGameWithoutCrashing)
{
    struct Case {
        const char* levels;
        State expected;
    };
    // An empty table keeps Main from leaving None, while a name without a level lets it enter
    // Loading and stay there. Neither case produces a current level.
    for (const Case& c : {Case{"[]", State::None}, Case{R"(["Missing"])", State::Loading}}) {
        SCOPED_TRACE(c.levels);
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::PumpAsync();
        WriteTable(true, true, "v103mi2", c.levels);
        StartMain();
        RunFrames(5);
        EXPECT_EQ(main_->CurrentState(), c.expected);
        EXPECT_EQ(main_->CurrentLevel(), nullptr);
        engine::DestroyImmediate(main_->GetGameObject());
    }
}

TEST_F(MainTest, EveryNextLevelAdvancesTheTotalEvenOnAOneLevelTable)
{
    struct Step {
        std::int32_t index;
        std::int32_t total;
    };
    struct Case {
        const char* levels;
        std::vector<Step> steps;
    };
    // The index wraps at the table length while the total keeps growing. With three levels, the
    // third call gives index 0 and total 3, the fourth index 1 and total 4; with one level the
    // index stays 0.
    const Case cases[] = {{R"(["Probe", "Probe", "Probe"])", {{1, 1}, {2, 2}, {0, 3}, {1, 4}}},
                          {R"(["Probe"])", {{0, 1}, {0, 2}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        // The totals are expected to count from zero, so what the previous case saved has to go
        // first.
        engine::Preferences::Shared().DeleteAll();
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::PumpAsync();
        WriteTable(true, true, "v103mi2", c.levels);
        StartMain();
        RunFrame();
        for (const Step& step : c.steps) {
            main_->ProcessNextLevel();
            EXPECT_EQ(Record().LevelIndex, step.index);
            EXPECT_EQ(Record().TotalLevelIndex, step.total);
            // No frame runs between the call and this check, so ProcessNextLevel itself has to
            // store the record.
            EXPECT_EQ(Hub().LoadUserData<Game::SaveDataModel>().TotalLevelIndex, step.total);
        }
        engine::DestroyImmediate(main_->GetGameObject());
    }
}

} // namespace

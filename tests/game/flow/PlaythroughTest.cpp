#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/InputScript.h"
#include "engine/app/ProjectSettings.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LocalVibrationService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/TemporaryDirectory.h"
#include "game/flow/CameraController.h"
#include "game/flow/CoinSpawner.h"
#include "game/flow/Level.h"
#include "game/flow/Main.h"
#include "game/hypercasual/SoundManager.h"
#include "game/progression/UIMoneyDisplay.h"

namespace {

using Game::MainGameState;

constexpr std::int64_t kStrongPulseMilliseconds = 125;

// What one frame of the run looked like, as far as the checks below care.
struct Frame {
    std::string level;
    MainGameState state = MainGameState::None;
    std::string camera;
    bool levelCompleteSounding = false;
    bool moneyCountingUp = false;
    bool strongPulse = false;
    bool firstCoinArrived = false;
};

// The opening strokes played in-process, frame by frame, with the scene changes heard as
// they happen. One run serves every check: it is the slow part.
class Playthrough : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_ = std::make_unique<TemporaryDirectory>();
        engine::AppOptions options;
        options.edition = engine::Edition::Headless;
        options.frames = 1;
        options.seed = 1;
        options.dataDir = data_->Path().string();
        engine::Application application(
            options, engine::InputScript::Load(PENMARROW_TESTS_DIR "/game/flow/fixtures/opening_strokes.json"));
        engine::ProjectSettings::LoadAndApply();
        const auto loaded = engine::SceneManager::SceneLoaded().Subscribe(
            [](engine::Scene* scene, engine::LoadSceneMode) { Note("load " + scene->Name()); });
        const auto unloaded =
            engine::SceneManager::SceneUnloaded().Subscribe([](engine::Scene* scene) { Note("unload " + scene->Name()); });
        engine::Application::LoadMainScene();
        for (int frame = 1; frame <= kFrames; ++frame) {
            application.Run(std::cout);
            frames_.push_back(Observe());
        }
        engine::SceneManager::SceneLoaded().Unsubscribe(loaded);
        engine::SceneManager::SceneUnloaded().Unsubscribe(unloaded);
    }

    static void TearDownTestSuite()
    {
        frames_.clear();
        sceneChanges_.clear();
        data_.reset();
    }

    static void Note(const std::string& change) { sceneChanges_[static_cast<int>(frames_.size()) + 1].push_back(change); }

    static Frame Observe()
    {
        Frame frame;
        const Game::Main* main = engine::FindFirstObjectByType<Game::Main>();
        frame.state = main != nullptr ? main->CurrentState() : MainGameState::None;
        const Game::Level* level = main != nullptr ? main->CurrentLevel() : nullptr;
        frame.level = level != nullptr ? level->GetGameObject()->Name() : "";
        const Game::CameraController* camera = level != nullptr ? level->CameraController() : nullptr;
        if (camera != nullptr && camera->Brain() != nullptr && camera->Brain()->ActiveVirtualCamera() != nullptr) {
            frame.camera = camera->Brain()->ActiveVirtualCamera()->GetGameObject()->Name();
        }
        if (const auto* sounds = engine::FindFirstObjectByType<Vornik::SoundManager>()) {
            frame.levelCompleteSounding = std::any_of(sounds->SeChannels().begin(), sounds->SeChannels().end(),
                                                      [](const auto& channel) {
                                                          return channel->Busy() && channel->ClipName() == "level_complete";
                                                      });
        }
        for (const Game::UIMoneyDisplay* money : engine::FindObjectsByType<Game::UIMoneyDisplay>()) {
            frame.moneyCountingUp = frame.moneyCountingUp || money->IsCountingUp();
        }
        const std::int64_t pulses = Vibration().TotalMilliseconds();
        frame.strongPulse = pulses - lastPulses_ >= kStrongPulseMilliseconds;
        lastPulses_ = pulses;
        for (Game::CoinSpawner* spawner : engine::FindObjectsByType<Game::CoinSpawner>()) {
            if (hookedSpawners_.insert(spawner).second) {
                spawner->OnCoinReached.Subscribe(
                    [](std::int64_t, std::int64_t, bool, bool) { coinArrivals_.push_back(Now()); });
            }
        }
        frame.firstCoinArrived = !coinArrivals_.empty() && coinArrivals_.front() == Now();
        return frame;
    }

    static int Now() { return static_cast<int>(frames_.size()) + 1; }

    static engine::LocalVibrationService& Vibration()
    {
        return dynamic_cast<engine::LocalVibrationService&>(engine::PlatformServices::Vibration());
    }

    // The first frame from `from` on that satisfies `test`, or -1.
    template <class Test>
    static int FirstFrom(int from, Test test)
    {
        for (int i = std::max(from, 1); i <= static_cast<int>(frames_.size()); ++i) {
            if (test(frames_[static_cast<std::size_t>(i - 1)])) {
                return i;
            }
        }
        return -1;
    }

    static int LevelStarts(const std::string& level)
    {
        return FirstFrom(1, [&](const Frame& f) { return f.level == level; });
    }

    static std::vector<std::string> SceneChangesBetween(int from, int to)
    {
        std::vector<std::string> changes;
        for (const auto& [frame, names] : sceneChanges_) {
            if (frame >= from && frame < to) {
                changes.insert(changes.end(), names.begin(), names.end());
            }
        }
        return changes;
    }

    static constexpr int kFrames = 1200;
    static inline std::unique_ptr<TemporaryDirectory> data_;
    static inline std::vector<Frame> frames_;
    static inline std::map<int, std::vector<std::string>> sceneChanges_;
    static inline std::int64_t lastPulses_ = 0;
    static inline std::set<const void*> hookedSpawners_;
    static inline std::vector<int> coinArrivals_;
};

TEST_F(Playthrough, TheSecondLevelLoadsNoSceneAndTheThirdSwapsTheEnvironmentAndStartsOnTheUnload)
{
    const int second = LevelStarts("Level_1(Clone)");
    const int third = LevelStarts("Level_2(Clone)");
    ASSERT_GT(second, 0);
    ASSERT_GT(third, second);
    EXPECT_TRUE(SceneChangesBetween(second - 1, third - 1).empty());

    const std::vector<std::string> swap = SceneChangesBetween(third - 1, kFrames + 1);
    EXPECT_EQ((std::vector<std::string>{"load EnvironmentB", "unload EnvironmentA"}), swap);
    const int unload = std::find_if(sceneChanges_.begin(), sceneChanges_.end(), [](const auto& entry) {
                           return entry.second.back() == "unload EnvironmentA";
                       })->first;
    EXPECT_EQ(unload, FirstFrom(third, [](const Frame& f) { return f.state == MainGameState::Playing; }));
    EXPECT_EQ(MainGameState::Playing, frames_.back().state);
    EXPECT_EQ("Level_2(Clone)", frames_.back().level);
}

TEST_F(Playthrough, EachClearSoundsTheFanfareAndPulsesStrongly)
{
    const int second = LevelStarts("Level_1(Clone)");
    const int third = LevelStarts("Level_2(Clone)");
    for (const auto& [from, to] : {std::pair{1, second}, std::pair{second, third}}) {
        SCOPED_TRACE(from);
        EXPECT_GT(FirstFrom(from, [](const Frame& f) { return f.levelCompleteSounding; }), 0);
        const int fanfare = FirstFrom(from, [](const Frame& f) { return f.levelCompleteSounding; });
        EXPECT_LT(fanfare, to);
        const int pulse = FirstFrom(from, [](const Frame& f) { return f.strongPulse; });
        EXPECT_GT(pulse, 0);
        EXPECT_LT(pulse, to);
    }
}

TEST_F(Playthrough, AClearByHitsCutsToTheResultCameraAndCountsUpFromTheFirstCoin)
{
    const int second = LevelStarts("Level_1(Clone)");
    const int result = FirstFrom(1, [](const Frame& f) { return f.camera == "Result"; });
    ASSERT_GT(result, 0);
    EXPECT_LT(result, second);

    const int firstCoin = FirstFrom(1, [](const Frame& f) { return f.firstCoinArrived; });
    ASSERT_GT(firstCoin, 0);
    EXPECT_LT(firstCoin, second);
    // The display waits for the coin, then counts.
    EXPECT_GE(FirstFrom(1, [](const Frame& f) { return f.moneyCountingUp; }), firstCoin);
    EXPECT_GT(FirstFrom(firstCoin, [](const Frame& f) { return f.moneyCountingUp; }), 0);
}

} // namespace

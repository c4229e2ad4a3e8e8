/*
 * Plays a scripted input file through the whole game in-process and checks what the player would
 * have seen and heard. A RecordedRun steps the application, stores one Frame snapshot per step and
 * notes scene loads and unloads under the same frame numbers. Each suite records a single run
 * before its first test, and the tests then search that recording without changing it. Frame
 * numbers count from 1, and a search that finds nothing gives -1, so tests check a result before
 * using it as an index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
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
#include "game/behaviours/PlayableUtilities/InstallAppCanvasRect.h"
#include "game/fighters/EnemyAIController.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/CameraController.h"
#include "game/flow/CoinSpawner.h"
#include "game/flow/Level.h"
#include "game/flow/Main.h"
#include "game/hypercasual/SoundManager.h"
#include "game/progression/UIMoneyDisplay.h"

namespace {

using Game::MainGameState;

// The least vibration time that must be added within one frame for that frame to count as a strong
// pulse. Shorter pulses reach it only if they add up inside the same frame.
constexpr std::int64_t kStrongPulseMilliseconds = 125;

// What one frame of the run looked like, as far as the checks below care.
struct Frame {
    std::string level;
    MainGameState state = MainGameState::None;
    std::string camera;
    bool levelCompleteSounding = false;
    bool moneyCountingUp = false;
    bool strongPulse = false;
    bool coinArrived = false;
    bool installOverlayShown = false;
    bool playerDrawing = false;
    bool opponentActing = false;
    bool levelConfirmed = false;
};

// The opening strokes played in-process, frame by frame, with the scene changes heard as
// they happen. One run serves every check of a suite: it is the slow part.
class RecordedRun {
public:
    // Runs the whole recording inside the constructor, so the application lives only that long and
    // the finished object holds plain data. The fixed seed and the fresh data directory give each
    // recording the same starting point.
    RecordedRun(bool playable, int frames)
    {
        engine::AppOptions options;
        options.edition = engine::Edition::Headless;
        options.playable = playable;
        options.seed = 1;
        options.dataDir = data_.Path().string();
        engine::Application application(
            options, engine::InputScript::Load(PENMARROW_TESTS_DIR "/game/flow/fixtures/opening_strokes.json"));
        engine::ProjectSettings::LoadAndApply();
        // Subscribed before the main scene is loaded, so that scene changes made by that load are
        // noted too. Both handlers capture this object and are removed once the last frame has
        // run.
        const auto loaded = engine::SceneManager::SceneLoaded().Subscribe(
            [this](engine::Scene* scene, engine::LoadSceneMode) { Note("load " + scene->Name()); });
        const auto unloaded =
            engine::SceneManager::SceneUnloaded().Subscribe([this](engine::Scene* scene) { Note("unload " + scene->Name()); });
        engine::Application::LoadMainScene();
        for (int frame = 1; frame <= frames; ++frame) {
            application.RunFrame();
            // The snapshot is taken after the frame has run and before it is pushed, so Now()
            // gives the same number to the frame's events and to its snapshot.
            frames_.push_back(Observe());
        }
        engine::SceneManager::SceneLoaded().Unsubscribe(loaded);
        engine::SceneManager::SceneUnloaded().Unsubscribe(unloaded);
    }

    const std::vector<Frame>& Frames() const { return frames_; }
    // Frame 1 is element 0. There is no range check, so the caller must pass a number from 1 to
    // the count of recorded frames.
    const Frame& At(int frame) const { return frames_[static_cast<std::size_t>(frame - 1)]; }
    const std::map<int, std::vector<std::string>>& SceneChanges() const { return sceneChanges_; }

    // The first frame from `from` on that satisfies `test`, or -1.
    template <class Test>
    int FirstFrom(int from, Test test) const
    {
        // A start below 1 is raised to 1, so passing on the -1 of a failed search looks through
        // the recording from its beginning.
        for (int i = std::max(from, 1); i <= static_cast<int>(frames_.size()); ++i) {
            if (test(At(i))) {
                return i;
            }
        }
        return -1;
    }

    int LevelStarts(const std::string& level) const
    {
        return FirstFrom(1, [&](const Frame& f) { return f.level == level; });
    }

    // Takes frames from `from` up to but not including `to`. The map is ordered by frame and each
    // entry by time of arrival, so the result is in the order the changes happened.
    std::vector<std::string> SceneChangesBetween(int from, int to) const
    {
        std::vector<std::string> changes;
        for (const auto& [frame, names] : sceneChanges_) {
            if (frame >= from && frame < to) {
                changes.insert(changes.end(), names.begin(), names.end());
            }
        }
        return changes;
    }

private:
    // The number of the frame in progress: with 41 snapshots stored, frame 42 is running. Changes
    // made before the first frame also fall under 1.
    int Now() const { return static_cast<int>(frames_.size()) + 1; }
    void Note(const std::string& change) { sceneChanges_[Now()].push_back(change); }

    // Call it exactly once per frame. Besides reading the game it moves lastPulses_ forward and
    // hooks new coin spawners, so a second call in the same frame would lose the pulse.
    Frame Observe()
    {
        Frame frame;
        const Game::Main* main = engine::FindFirstObjectByType<Game::Main>();
        frame.state = main != nullptr ? main->CurrentState() : MainGameState::None;
        const Game::Level* level = main != nullptr ? main->CurrentLevel() : nullptr;
        frame.level = level != nullptr ? level->GetGameObject()->Name() : "";
        frame.levelConfirmed = level != nullptr && level->IsConfirmResult();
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
        // The service reports a running total, so the difference from the previous frame is what
        // this frame added. Going from 300 to 430 adds 130 and is strong, while 300 to 340 adds 40
        // and is not.
        const std::int64_t pulses = Vibration().TotalMilliseconds();
        frame.strongPulse = pulses - lastPulses_ >= kStrongPulseMilliseconds;
        lastPulses_ = pulses;
        for (Game::CoinSpawner* spawner : engine::FindObjectsByType<Game::CoinSpawner>()) {
            // The insert succeeds only the first time a spawner is seen, which keeps the handler
            // from being subscribed again on each frame. Arrivals are heard from the frame after
            // that first sight.
            if (hookedSpawners_.insert(spawner).second) {
                spawner->OnCoinReached.Subscribe(
                    [this](std::int64_t, std::int64_t, bool, bool) { coinArrivals_.push_back(Now()); });
            }
        }
        // The handler stamped the arrival with Now() while the frame ran, and that number has not
        // moved yet. Stamps never decrease, so looking at the last one is enough.
        frame.coinArrived = !coinArrivals_.empty() && coinArrivals_.back() == Now();
        frame.installOverlayShown = engine::FindFirstObjectByType<PlayableUtilities::InstallAppCanvasRect>() != nullptr;
        const auto* player = engine::FindFirstObjectByType<Game::PlayerController>();
        frame.playerDrawing = player != nullptr && player->IsDrawingLine();
        for (const Game::EnemyAIController* opponent : engine::FindObjectsByType<Game::EnemyAIController>()) {
            frame.opponentActing = frame.opponentActing || opponent->IsWaitingInput() || opponent->IsHoldingInput();
        }
        return frame;
    }

    // The cast is to a reference, so a vibration service of another type throws std::bad_cast
    // instead of giving zero pulses.
    static engine::LocalVibrationService& Vibration()
    {
        return dynamic_cast<engine::LocalVibrationService&>(engine::PlatformServices::Vibration());
    }

    TemporaryDirectory data_;
    std::vector<Frame> frames_;
    std::map<int, std::vector<std::string>> sceneChanges_;
    std::int64_t lastPulses_ = 0;
    std::set<const void*> hookedSpawners_;
    std::vector<int> coinArrivals_;
};

// Records the ordinary edition once for the suite. The length has to take in two cleared levels
// and the start of play in the third, which the first test checks on the last frame.
class Playthrough : public testing::Test {
protected:
    static constexpr int kFrames = 1200;
    static void SetUpTestSuite() { run_ = std::make_unique<RecordedRun>(false, kFrames); }
    static void TearDownTestSuite() { run_.reset(); }
    static inline std::unique_ptr<RecordedRun> run_;
};

TEST_F(Playthrough, TheSecondLevelLoadsNoSceneAndTheThirdSwapsTheEnvironmentAndStartsOnTheUnload)
{
    const int second = run_->LevelStarts("Level_1(Clone)");
    const int third = run_->LevelStarts("Level_2(Clone)");
    ASSERT_GT(second, 0);
    ASSERT_GT(third, second);
    // Both bounds are one frame early, so a change noted in the frame just before a level's name
    // first appears counts towards that level. With starts at 400 and 800, frames 399 to 798 must
    // hold no change.
    EXPECT_TRUE(run_->SceneChangesBetween(second - 1, third - 1).empty());

    // The upper bound is exclusive, so one is added to take in the last frame.
    const std::vector<std::string> swap = run_->SceneChangesBetween(third - 1, kFrames + 1);
    EXPECT_EQ((std::vector<std::string>{"load EnvironmentB", "unload EnvironmentA"}), swap);
    // Finds the frame whose last change is the unload of the old environment. Play in the third
    // level must begin in that very frame, neither earlier nor later.
    const auto unload = std::find_if(run_->SceneChanges().begin(), run_->SceneChanges().end(),
                                     [](const auto& entry) { return entry.second.back() == "unload EnvironmentA"; });
    ASSERT_NE(run_->SceneChanges().end(), unload);
    EXPECT_EQ(unload->first, run_->FirstFrom(third, [](const Frame& f) { return f.state == MainGameState::Playing; }));
    EXPECT_EQ(MainGameState::Playing, run_->Frames().back().state);
    EXPECT_EQ("Level_2(Clone)", run_->Frames().back().level);
}

TEST_F(Playthrough, EachClearSoundsTheFanfareAndPulsesStrongly)
{
    const int second = run_->LevelStarts("Level_1(Clone)");
    const int third = run_->LevelStarts("Level_2(Clone)");
    // Each pair is a level's first frame and the first frame of the next level. If a level never
    // started its bound is -1, and the less-than checks fail.
    for (const auto& [from, to] : {std::pair{1, second}, std::pair{second, third}}) {
        SCOPED_TRACE(from);
        const int fanfare = run_->FirstFrom(from, [](const Frame& f) { return f.levelCompleteSounding; });
        EXPECT_GT(fanfare, 0);
        EXPECT_LT(fanfare, to);
        const int pulse = run_->FirstFrom(from, [](const Frame& f) { return f.strongPulse; });
        EXPECT_GT(pulse, 0);
        EXPECT_LT(pulse, to);
    }
}

TEST_F(Playthrough, EachClearByHitsCutsToTheResultCameraAndCountsUpFromItsFirstCoin)
{
    const int second = run_->LevelStarts("Level_1(Clone)");
    const int third = run_->LevelStarts("Level_2(Clone)");
    for (const auto& [from, to] : {std::pair{1, second}, std::pair{second, third}}) {
        SCOPED_TRACE(from);
        const int result = run_->FirstFrom(from, [](const Frame& f) { return f.camera == "Result"; });
        ASSERT_GT(result, 0);
        EXPECT_LT(result, to);

        // Stops at whichever sign comes first. Had the money started counting before a coin
        // landed, this would be that earlier frame and its coinArrived would be false.
        const int firstCoin = run_->FirstFrom(from, [](const Frame& f) { return f.coinArrived || f.moneyCountingUp; });
        ASSERT_GT(firstCoin, 0);
        EXPECT_LT(firstCoin, to);
        // The display waits for the coin, then counts.
        EXPECT_TRUE(run_->At(firstCoin).coinArrived) << "the money counted up before a coin arrived";
        // Searches from the coin's own frame, so counting may begin in the same frame or later.
        EXPECT_GT(run_->FirstFrom(firstCoin, [](const Frame& f) { return f.moneyCountingUp; }), 0);
    }
}

// Records the playable edition, with a longer run so that the third level can be watched for 600
// frames after it starts playing.
class PlayableDemo : public testing::Test {
protected:
    static constexpr int kFrames = 1700;
    static void SetUpTestSuite() { run_ = std::make_unique<RecordedRun>(true, kFrames); }
    static void TearDownTestSuite() { run_.reset(); }
    static inline std::unique_ptr<RecordedRun> run_;
};

TEST_F(PlayableDemo, AfterTwoLevelsTheInstallOverlayCoversALevelWhoseFightNeverStarts)
{
    const int second = run_->LevelStarts("Level_1(Clone)");
    const int overlay = run_->FirstFrom(1, [](const Frame& f) { return f.installOverlayShown; });
    ASSERT_GT(second, 0);
    ASSERT_GT(overlay, second) << "the overlay came before the second level was played";
    // The level on stage in the overlay's first frame already has its result confirmed, which
    // places the overlay after the fight and not during it.
    EXPECT_TRUE(run_->At(overlay).levelConfirmed) << "the overlay came before the second level ended";
    // Shows that opponentActing does become true in a recording of this edition, so its absence in
    // the watched stretch below means something.
    EXPECT_GT(run_->FirstFrom(second, [](const Frame& f) { return f.opponentActing; }), 0);

    const int peek = run_->LevelStarts("Level_2(Clone)");
    ASSERT_GT(peek, overlay);
    const int watched = run_->FirstFrom(peek, [](const Frame& f) { return f.state == MainGameState::Playing; });
    ASSERT_GT(watched, 0);
    // Keeps the loop inside the recording, as At() does not check its argument. If play starts at
    // frame 1100, the last frame read is 1699 of 1700.
    ASSERT_GE(kFrames - watched, 600);
    for (int frame = watched; frame < watched + 600; ++frame) {
        const Frame& f = run_->At(frame);
        ASSERT_TRUE(f.installOverlayShown) << frame;
        // Neither side may act: the player draws no line, and no opponent is waiting to give input
        // or holding it.
        ASSERT_FALSE(f.playerDrawing || f.opponentActing) << "the fight started at frame " << frame;
        ASSERT_FALSE(f.levelConfirmed) << frame;
    }
}

} // namespace

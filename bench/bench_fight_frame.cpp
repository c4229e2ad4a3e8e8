// The game's full frame during a fight against drawing that frame alone. The headless edition
// runs the shipped game from a fresh data directory whose saved record starts it at
// "Level_2" (two opponents, a treasure box, a hazard), drawing every frame
// offscreen at 720x1280: input, UI step, physics steps, animation, particles, camera rig,
// shadows and the UI canvas. The opponents set upon the idle player at once, so debris flies.
// Only frames of the fight are timed, 600 in all; when a fight is over (in a few seconds) a
// fresh game starts the next one. After 120 of them, one frame's GL work is captured and
// replayed 600 times with plain GL calls (the same draws, shaders, uniforms, state and
// per-frame uploads, none of the game's or engine's work). The last two lines are the game
// frame over the replayed frame at the median and at the 95th percentile.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/SavedProgress.h"
#include "bench/support/Statistics.h"
#include "engine/app/Application.h"
#include "engine/app/ProjectSettings.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/CapturedFrame.h"
#include "engine/render/FrameCapture.h"
#include "game/flow/Level.h"
#include "game/flow/Main.h"

namespace {

constexpr int kFrames = 600;
// Far enough into the fight for debris to fly when the frame to replay is captured.
constexpr int kFramesBeforeCapture = 120;
constexpr const char* kLevelName = "Level_2";
// Frames allowed for start-up and loading before the fight must have begun.
constexpr int kMaxFramesToFight = 600;
constexpr double kMedianGoal = 1.5;
constexpr double kP95Goal = 2.0;

Game::Main& TheMain()
{
    const std::vector<Game::Main*> mains = engine::FindObjectsByType<Game::Main>();
    if (mains.empty()) {
        throw std::runtime_error("the main scene holds no Main");
    }
    return *mains.front();
}

// The game from a fresh start up to the first frame of its fight, and then frame by frame.
class Fight {
public:
    explicit Fight(const std::filesystem::path& dataDir) : application_(Options(dataDir))
    {
        // The prepared record, written by the game's own first run into this folder.
        engine::Preferences::Reopen();
        engine::ProjectSettings::LoadAndApply();
        engine::Application::LoadMainScene();
        main_ = &TheMain();
        for (int frame = 1; !Fighting(); ++frame) {
            if (frame > kMaxFramesToFight) {
                throw std::runtime_error("the fight did not begin within " + std::to_string(kMaxFramesToFight) +
                                         " frames");
            }
            application_.RunFrame();
        }
        const Game::Level* level = main_->CurrentLevel();
        const std::string name = level != nullptr ? level->GetGameObject()->Name() : "no level";
        if (name.find(kLevelName) == std::string::npos) {
            throw std::runtime_error("the fight is in " + name + ", not " + kLevelName);
        }
    }

    bool Fighting() const { return main_.IsAlive() && main_->CurrentState() == Game::MainGameState::Playing; }

    // Drawn to the end, as a presented frame is.
    void RunFrame()
    {
        application_.RunFrame();
        glFinish();
    }

private:
    static engine::AppOptions Options(const std::filesystem::path& dataDir)
    {
        engine::AppOptions options;
        options.edition = engine::Edition::Headless;
        options.renderEveryFrame = true;
        options.dataDir = dataDir.string();
        return options;
    }

    engine::Application application_;
    engine::Ref<Game::Main> main_;
};

std::filesystem::path scratch;
std::unique_ptr<Fight> fight;
int fightsStarted = 0;
engine::CapturedFrame captured;
// Every frame's seconds, by benchmark name.
std::map<std::string, std::vector<double>> frameSeconds;

// A fight that is on, starting a fresh one when the last has ended.
Fight& OngoingFight()
{
    if (fight == nullptr || !fight->Fighting()) {
        fight.reset();
        const std::filesystem::path dataDir = scratch / ("run" + std::to_string(++fightsStarted));
        bench::PrepareDataDirAtLevel(bench::ProgramFolder().parent_path() / "penmarrow", dataDir, kLevelName);
        fight = std::make_unique<Fight>(dataDir);
    }
    return *fight;
}

// Each iteration's frame timed alone, after what must come before it.
void Time(benchmark::State& state, const std::string& name, auto&& untimed, auto&& frame)
{
    std::vector<double>& seconds = frameSeconds[name];
    for (auto _ : state) {
        untimed();
        const auto start = std::chrono::steady_clock::now();
        frame();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(seconds.back());
    }
}

// Only frames of the fight count: the win, the result and the next level are not timed.
void GameFrame(benchmark::State& state)
{
    Time(state, "GameFrame", [] { OngoingFight(); }, [] { fight->RunFrame(); });
}

// The replay must go through without a GL error, or it would not draw what the game drew.
void ThrowOnGlErrorOfReplay()
{
    while (glGetError() != GL_NO_ERROR) {
    }
    captured.Replay();
    glFinish();
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        throw std::runtime_error("replaying the captured frame raised GL error " + std::to_string(error));
    }
}

// A frame of the fight, captured once and then drawn again and again.
void RawGlFrame(benchmark::State& state)
{
    if (captured.Steps().empty()) {
        Fight& ongoing = OngoingFight();
        engine::FrameCapture::Begin();
        ongoing.RunFrame();
        captured = engine::FrameCapture::End();
        std::printf("captured frame: %zu draws in %zu steps\n", captured.DrawCount(), captured.Steps().size());
        ThrowOnGlErrorOfReplay();
    }
    Time(state, "RawGlFrame", [] {}, [] {
        captured.Replay();
        glFinish();
    });
}

void Report()
{
    const std::vector<double>& gameFrames = frameSeconds["GameFrame"];
    const std::vector<double>& rawFrames = frameSeconds["RawGlFrame"];
    const double gameMedian = bench::Median(gameFrames);
    const double rawMedian = bench::Median(rawFrames);
    const double gameP95 = bench::Percentile(gameFrames, 0.95);
    const double rawP95 = bench::Percentile(rawFrames, 0.95);
    std::printf("game frame: median %.2f ms, p95 %.2f ms over %zu frames\n", gameMedian * 1e3, gameP95 * 1e3,
                gameFrames.size());
    std::printf("raw GL frame: median %.2f ms, p95 %.2f ms over %zu frames\n", rawMedian * 1e3, rawP95 * 1e3,
                rawFrames.size());
    std::printf("fight frame median: %.2f (goal %.1f)\n", rawMedian > 0.0 ? gameMedian / rawMedian : 0.0, kMedianGoal);
    std::printf("fight frame p95: %.2f (goal %.1f)\n", rawP95 > 0.0 ? gameP95 / rawP95 : 0.0, kP95Goal);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    scratch = std::filesystem::temp_directory_path() / ("penmarrow-fight-frame-" + std::to_string(::getpid()));
    int status = 0;
    try {
        for (const auto& [name, frame, count] : {std::tuple{"GameFrame", &GameFrame, kFramesBeforeCapture},
                                                 std::tuple{"RawGlFrame", &RawGlFrame, kFrames},
                                                 std::tuple{"GameFrame", &GameFrame, kFrames - kFramesBeforeCapture}}) {
            benchmark::RegisterBenchmark(name, frame)->Iterations(count)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
        benchmark::RunSpecifiedBenchmarks();
        captured = engine::CapturedFrame();
        fight.reset();
        std::printf("fights of %s timed: %d\n", kLevelName, fightsStarted);
        Report();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_fight_frame: %s\n", error.what());
        status = 1;
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);
    return status;
}

// Memory: peak resident memory over a 10-level headless run, and its growth from the run's
// second level start to its tenth. The game runs in this process, started at level 2 of the
// shipped level table. The player's fighter stands idle for three seconds of each fight; then
// the run moves on to the next level as the debug menu's next-level button does (without its
// unlock windows, which wait for a press), so every load destroys the old level, loads the
// next one's template and, between levels of different environments, swaps the environment
// scene. Resident memory is read as each level starts playing; the peak covers every fight.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/ResidentMemory.h"
#include "bench/support/SavedProgress.h"
#include "engine/app/Application.h"
#include "engine/app/ProjectSettings.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/flow/Level.h"
#include "game/flow/Main.h"

namespace {

constexpr int kLevels = 10;
// The headless edition's default frame delta.
constexpr int kFramesPerSecond = 60;
// Shorter than any fight that ends on its own, so no result and no post-level window comes.
constexpr std::int64_t kFightFrames = 3 * kFramesPerSecond;
// A load that takes longer has failed.
constexpr std::int64_t kMaxLoadFrames = 60 * kFramesPerSecond;
constexpr double kGoalPeakMegabytes = 150.0;
constexpr double kGoalGrowthPercent = 10.0;

struct LevelStart {
    std::string name;
    std::int64_t frame = 0;
    double residentMegabytes = 0.0;
    double heapMegabytes = 0.0;
};

class LevelRun {
public:
    explicit LevelRun(const std::filesystem::path& dataDir) : application_(Options(dataDir))
    {
        engine::ProjectSettings::LoadAndApply();
        engine::Application::LoadMainScene();
        main_ = engine::FindFirstObjectByType<Game::Main>();
        if (main_ == nullptr) {
            throw std::runtime_error("the main scene has no game root");
        }
    }

    // Runs until `levels` levels have started and the last one has been fought.
    std::vector<LevelStart> Run(int levels)
    {
        std::vector<LevelStart> starts;
        while (static_cast<int>(starts.size()) < levels && RunUntilNewLevel()) {
            starts.push_back({playing_->GetGameObject()->Name(), frame_, bench::ResidentMegabytes(),
                              bench::HeapInUseMegabytes()});
            for (std::int64_t i = 0; i < kFightFrames; ++i) {
                RunFrame();
            }
            if (static_cast<int>(starts.size()) < levels) {
                main_->ProcessNextLevel();
                main_->LoadGame();
            }
        }
        return starts;
    }

private:
    static engine::AppOptions Options(const std::filesystem::path& dataDir)
    {
        engine::AppOptions options;
        options.edition = engine::Edition::Headless;
        options.dataDir = dataDir.string();
        // Run goes one frame a call.
        options.frames = 1;
        return options;
    }

    bool RunUntilNewLevel()
    {
        for (std::int64_t i = 0; i < kMaxLoadFrames; ++i) {
            RunFrame();
            if (StartedNewLevel()) {
                return true;
            }
        }
        return false;
    }

    void RunFrame()
    {
        std::ostringstream ignored;
        application_.Run(ignored);
        ++frame_;
    }

    bool StartedNewLevel()
    {
        Game::Level* level = main_->CurrentLevel();
        if (level == nullptr || main_->CurrentState() != Game::MainGameState::Playing || playing_.Get() == level) {
            return false;
        }
        playing_ = level;
        return true;
    }

    engine::Application application_;
    Game::Main* main_ = nullptr;
    engine::Ref<Game::Level> playing_;
    std::int64_t frame_ = 0;
};

} // namespace

int main()
{
    engine::Log::SetEcho(false);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("penmarrow-memory-" + std::to_string(::getpid()));
    bench::PrepareDataDirAtLevel(bench::ProgramFolder().parent_path() / "penmarrow", scratch / "data", "Level_2");
    std::vector<LevelStart> starts;
    {
        LevelRun run(scratch / "data");
        starts = run.Run(kLevels);
    }
    std::filesystem::remove_all(scratch);

    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::printf("level start %2zu (%s, frame %lld): %.1f MB resident, %.1f MB of heap in use\n", i + 1,
                    starts[i].name.c_str(), static_cast<long long>(starts[i].frame), starts[i].residentMegabytes,
                    starts[i].heapMegabytes);
    }
    if (static_cast<int>(starts.size()) < kLevels) {
        std::printf("only %zu of %d levels started\n", starts.size(), kLevels);
    }
    const double growth = starts.size() >= static_cast<std::size_t>(kLevels)
                              ? (starts[kLevels - 1].residentMegabytes / starts[1].residentMegabytes - 1.0) * 100.0
                              : 0.0;
    std::printf("memory peak: %.1f MB (goal %.0f)\n", bench::PeakResidentMegabytes(), kGoalPeakMegabytes);
    std::printf("memory growth: %.1f %% (goal %.0f)\n", growth, kGoalGrowthPercent);
    return 0;
}

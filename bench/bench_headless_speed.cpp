// Headless speed: a fight in level 2 of the shipped level table (two opponents, a treasure box,
// a hazard), headless with no rendering, on one core, as simulated seconds per wall-clock
// second. The player's fighter stands idle and the opponents attack it at once; the fight
// lasts about four seconds, until both opponents are out. Each turn runs the game twice from
// the same prepared data folder, once for the opening only (start-up and the level's load)
// and once for the opening and the fight, and takes the difference, so those cancel out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/RunTimes.h"
#include "bench/support/SavedProgress.h"
#include "bench/support/SingleCore.h"
#include "bench/support/Statistics.h"

namespace {

constexpr int kRounds = 10;
// The headless edition's default frame delta.
constexpr double kFramesPerSecond = 60.0;
// The level starts playing at frame 5.
constexpr int kOpeningFrames = 10;
// Up to just before the fight's end.
constexpr int kFightFrames = 220;
constexpr double kFightSeconds = kFightFrames / kFramesPerSecond;
constexpr double kGoal = 50.0;

struct GameRun {
    std::filesystem::path preparedData;
    std::filesystem::path runData;
    std::vector<std::string> arguments;
};

GameRun MakeRun(const std::filesystem::path& game, const std::filesystem::path& scratch, const std::string& name,
                int frames)
{
    GameRun run{scratch / "prepared", scratch / name, {}};
    run.arguments = {game.string(), "--headless", "--frames", std::to_string(frames), "--data-dir", run.runData.string()};
    return run;
}

// Every run starts from the same saved progress, since a run saves its own.
void Run(benchmark::State& state, const GameRun* run)
{
    for (auto _ : state) {
        std::filesystem::remove_all(run->runData);
        std::filesystem::copy(run->preparedData, run->runData, std::filesystem::copy_options::recursive);
        state.SetIterationTime(bench::RunToEnd(run->arguments));
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::PinToOneCore();
    const std::filesystem::path game = bench::ProgramFolder().parent_path() / "penmarrow";
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("penmarrow-headless-speed-" + std::to_string(::getpid()));
    bench::PrepareDataDirAtLevel(game, scratch / "prepared", "Level_2");
    const GameRun opening = MakeRun(game, scratch, "opening", kOpeningFrames);
    const GameRun fight = MakeRun(game, scratch, "fight", kOpeningFrames + kFightFrames);

    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("Opening", Run, &opening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("OpeningAndFight", Run, &fight)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    bench::RunTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);

    std::vector<double> speeds;
    const std::vector<double>& openings = times.seconds["Opening"];
    const std::vector<double>& fights = times.seconds["OpeningAndFight"];
    for (std::size_t i = 0; i < openings.size() && i < fights.size(); ++i) {
        if (fights[i] > openings[i]) {
            speeds.push_back(kFightSeconds / (fights[i] - openings[i]));
        }
    }
    const double speed = bench::Median(speeds);
    std::printf("%.2f simulated seconds of fight in %.0f ms of wall-clock time on one core (median of %d turns)\n",
                kFightSeconds, speed > 0.0 ? kFightSeconds / speed * 1e3 : 0.0, kRounds);
    std::printf("headless speed: %.1f (goal %.0f)\n", speed, kGoal);
    return 0;
}

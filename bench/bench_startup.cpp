// Start-up: from process start to the first frame presented, headless with a screenshot of
// frame 1, against a minimal program that opens the same offscreen context and writes one
// PNG. The two take turns, so load from elsewhere on the machine falls on both alike.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/RunTimes.h"
#include "bench/support/Statistics.h"

namespace {

constexpr int kRounds = 10;
constexpr double kGoal = 2.0;

// Each pass times one whole child process by its own clock and hands that over through
// SetIterationTime, which counts only because the registrations ask for UseManualTime. The
// argument list is held by pointer, so it must outlive RunSpecifiedBenchmarks.
void Run(benchmark::State& state, const std::vector<std::string>* arguments)
{
    for (auto _ : state) {
        state.SetIterationTime(bench::RunToEnd(*arguments));
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder = bench::ProgramFolder();
    // The process id keeps two runs at the same time out of each other's data and pictures.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("penmarrow-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "data");
    const std::vector<std::string> game = {(folder.parent_path() / "penmarrow").string(),
                                           "--headless", "--frames", "1",
                                           "--screenshot", (scratch / "game.png").string(),
                                           "--data-dir", (scratch / "data").string()};
    const std::vector<std::string> reference = {(folder / "startup_reference").string(),
                                                (scratch / "reference.png").string()};

    // Ten pairs of one iteration each, not two benchmarks of ten, are what make the programs
    // alternate. The repeated names gather the rounds under one key in RunTimes.
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("GameStartup", Run, &game)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReferenceStartup", Run, &reference)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    bench::RunTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);

    // A name that a filter left out gets an empty list here, and its median is 0.
    const double gameSeconds = bench::Median(times.seconds["GameStartup"]);
    const double referenceSeconds = bench::Median(times.seconds["ReferenceStartup"]);
    std::printf("game start to first frame: %.1f ms, minimal program: %.1f ms (medians of %d turns)\n",
                gameSeconds * 1e3, referenceSeconds * 1e3, kRounds);
    // A game median of 300 ms over 200 ms prints 1.50. The goal is only printed; missing it does
    // not change the exit code.
    std::printf("startup: %.2f (goal %.1f)\n", referenceSeconds > 0.0 ? gameSeconds / referenceSeconds : 0.0, kGoal);
    return 0;
}

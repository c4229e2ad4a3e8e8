#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/ProgrammingError.h"

// Placeholder measurement until the object model has benchmarks of its own.
static void ProgrammingErrorConstruction(benchmark::State& state)
{
    for (auto _ : state) {
        engine::ProgrammingError error("misuse");
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(ProgrammingErrorConstruction);

/*
 * Raises an event that has three subscribers, both under the benchmark library and in a fixed
 * loop, and shows whether raising allocates. The replaced global operator new counts into one
 * atomic counter, and both measurements subtract a reading taken after the subscriptions are made.
 * main runs its loop before the library is initialised, and its exit code is 0 only if that loop
 * allocated nothing.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/Event.h"

// Every allocation of the program is counted, so a benchmark can show how many its work makes.
namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size)
{
    // Relaxed order is enough, since the counter orders no other memory.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would pass for exhausted memory here, so one
    // byte is asked for.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

struct Listener : engine::Object {
    int calls = 0;
    void OnTick(int amount) { calls += amount; }
};

// The three kinds of subscription: an owner's member, an owner's function, a free function.
struct ThreeHandlers {
    Listener listener;
    int freeCalls = 0;
    engine::Event<int> event;

    ThreeHandlers()
    {
        event.Subscribe(&listener, &Listener::OnTick);
        // The lambdas capture this object's address, so a copy's event would still count into the
        // original.
        event.Subscribe(&listener, [this](int amount) { listener.calls += amount; });
        event.Subscribe([this](int amount) { freeCalls += amount; });
    }
};

constexpr int kRaises = 100000;

long long AllocationsOfRaises(ThreeHandlers& handlers, int raises)
{
    const long long before = allocations.load();
    for (int i = 0; i < raises; ++i) {
        handlers.event.Raise(1);
    }
    return allocations.load() - before;
}

} // namespace

static void RaiseWithThreeHandlers(benchmark::State& state)
{
    ThreeHandlers handlers;
    const long long before = allocations.load();
    for (auto _ : state) {
        handlers.event.Raise(1);
    }
    state.counters["allocations_per_raise"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(handlers.listener.calls);
}
BENCHMARK(RaiseWithThreeHandlers);

int main(int argc, char** argv)
{
    ThreeHandlers handlers;
    const long long made = AllocationsOfRaises(handlers, kRaises);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("event raise allocations: %lld in %d raises with three handlers\n", made, kRaises);
    return made == 0 ? 0 : 1;
}

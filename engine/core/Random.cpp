#include "engine/core/Random.h"

namespace engine {

namespace {

struct RandomState {
    std::uint64_t seed = 0;
    std::uint64_t freshCount = 0;
    RandomGenerator global{0};
};

RandomState& State()
{
    static RandomState state;
    return state;
}

} // namespace

void Random::InitState(std::uint64_t seed)
{
    RandomState& state = State();
    state.seed = seed;
    state.freshCount = 0;
    state.global = RandomGenerator(seed);
}

std::uint64_t Random::Seed() { return State().seed; }

float Random::Value() { return Global().Value(); }
float Random::Range(float min, float max) { return Global().Range(min, max); }
int Random::Range(int min, int max) { return Global().Range(min, max); }

RandomGenerator Random::Fresh()
{
    RandomState& state = State();
    ++state.freshCount;
    // Distinct from the global stream and from each other, yet fixed by the seed.
    return RandomGenerator(state.seed * 0x100000001B3ull + state.freshCount * 0x9E3779B97F4A7C15ull);
}

RandomGenerator& Random::Global() { return State().global; }

} // namespace engine

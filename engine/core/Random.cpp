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

Vector3 Random::InsideUnitSphere()
{
    // Rejection sampling keeps the distribution uniform in volume.
    for (;;) {
        // Drawn last coordinate first, in one fixed order whatever the compiler: the order
        // every recorded result was made with.
        const float z = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const Vector3 p(Range(-1.0f, 1.0f), y, z);
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::OnUnitSphere()
{
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        const float length = p.Magnitude();
        if (length > 0.0001f) {
            return p / length;
        }
    }
}

Vector2 Random::InsideUnitCircle()
{
    for (;;) {
        const float y = Range(-1.0f, 1.0f);
        const Vector2 p(Range(-1.0f, 1.0f), y);
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

Quaternion Random::Rotation()
{
    // A uniform random rotation is a uniform point on the 4D unit sphere.
    for (;;) {
        const float w = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const Quaternion q(Range(-1.0f, 1.0f), y, z, w);
        const float lengthSq = Quaternion::Dot(q, q);
        if (lengthSq > 0.0001f && lengthSq <= 1.0f) {
            return Quaternion::Normalize(q);
        }
    }
}

RandomGenerator Random::Fresh()
{
    RandomState& state = State();
    ++state.freshCount;
    // Distinct from the global stream and from each other, yet fixed by the seed.
    return RandomGenerator(state.seed * 0x100000001B3ull + state.freshCount * 0x9E3779B97F4A7C15ull);
}

RandomGenerator& Random::Global() { return State().global; }

} // namespace engine

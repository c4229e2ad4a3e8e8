#pragma once

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The engine's global generator, seeded from the run's seed. Places that want a generator
// of their own ask for a fresh one, seeded from the run's seed and a call counter, so a
// seeded run repeats draw for draw.
class Random {
public:
    // Reseeds the global generator and restarts the fresh-generator counter.
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed();

    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    static Quaternion Rotation();

    static RandomGenerator Fresh();

    static RandomGenerator& Global();
};

} // namespace engine

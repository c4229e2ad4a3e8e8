#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

class ParticleSystem;

// One live particle, in its system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0.0f;
    // Seconds left; it dies when this reaches 0.
    float remainingLifetime = 0.0f;
    float startSize = 0.0f;
    // Degrees.
    float rotation = 0.0f;
    Color startColor = Color::white;
    // Fixed at birth, 0..1: picks its value from random-between settings over its life.
    float randomValue = 0.0f;

    // 0 at birth, 1 at death.
    float NormalizedAge() const;
    // Its start colour and size as the system's over-lifetime settings change them now.
    Color GetCurrentColor(const ParticleSystem& system) const;
    float GetCurrentSize(const ParticleSystem& system) const;
};

} // namespace engine

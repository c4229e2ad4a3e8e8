/*
 * Works out a particle's age, colour and size on request from its start values and the system's
 * over-lifetime modules, storing nothing.
 */
#include "engine/particles/Particle.h"

#include "engine/core/MathUtil.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

float Particle::NormalizedAge() const
{
    // With 5 seconds at birth and 2 left, the age is 1 - 2/5 = 0.6. A start lifetime of zero or
    // less counts as fully aged, which avoids the division.
    return startLifetime > 0.0f ? Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const
{
    const ColorOverLifetimeModule& overLifetime = system.colorOverLifetime;
    return overLifetime.enabled ? startColor * overLifetime.color.Evaluate(NormalizedAge(), randomValue) : startColor;
}

float Particle::GetCurrentSize(const ParticleSystem& system) const
{
    const SizeOverLifetimeModule& overLifetime = system.sizeOverLifetime;
    return overLifetime.enabled ? startSize * overLifetime.size.Evaluate(NormalizedAge(), randomValue) : startSize;
}

} // namespace engine

/*
 * Picks a random direction around a bias.
 */
#include "game/behaviours/ShakeDirection.h"

#include "engine/core/Random.h"

namespace Utilities {

engine::Vector3 ShakeDirection(const engine::Vector3& bias, float factorMin, float factorMax)
{
    const engine::Vector3 inside = engine::Random::InsideUnitSphere();
    const float factor = engine::Random::Range(factorMin, factorMax);
    // Normalising removes the factor's size, but a negative factor still reverses the direction.
    return (factor * (bias + inside)).Normalized();
}

} // namespace Utilities

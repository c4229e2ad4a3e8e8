/*
 * Samples a shake from the time alone, keeping no progress between calls.
 */
#include "engine/camera/Impulse.h"

namespace engine {

bool Impulse::HasEndedBy(double time) const
{
    return time - startTime >= static_cast<double>(duration);
}

Vector3 Impulse::DisplacementAt(double time) const
{
    const double elapsed = time - startTime;
    // The end test also keeps a zero duration from the division below.
    if (elapsed < 0.0 || HasEndedBy(time)) {
        return Vector3::zero;
    }
    return velocity * shape.Evaluate(static_cast<float>(elapsed / duration));
}

} // namespace engine

#pragma once

#include "engine/core/Vector3.h"

namespace Utilities {

// The next lean of a shake: the bias plus a random point inside the unit sphere, times a random
// factor in [min, max], normalised; zero when that is too short to have a direction. Draws the
// point, then the factor.
engine::Vector3 ShakeDirection(const engine::Vector3& bias, float factorMin, float factorMax);

} // namespace Utilities

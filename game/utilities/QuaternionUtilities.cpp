#include "game/utilities/QuaternionUtilities.h"

#include "engine/core/Random.h"

namespace Utilities {

engine::Quaternion QuaternionUtilities::RandomQuaternion()
{
    const float x = engine::Random::Range(-180.0f, 180.0f);
    const float y = engine::Random::Range(-180.0f, 180.0f);
    const float z = engine::Random::Range(-180.0f, 180.0f);
    // Euler takes degrees; converting the draws to radians first would leave every result
    // within a few degrees of identity.
    return engine::Quaternion::Euler(x, y, z);
}

} // namespace Utilities

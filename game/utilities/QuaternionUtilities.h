#pragma once

#include "engine/core/Quaternion.h"

namespace Utilities {

class QuaternionUtilities {
public:
    // Euler angles x, y, z each drawn in [-180, 180] degrees, in that order, from the
    // engine's generator.
    static engine::Quaternion RandomQuaternion();
};

} // namespace Utilities

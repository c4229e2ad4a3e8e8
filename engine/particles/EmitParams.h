#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// What an explicit emission sets instead of the system's own settings; whatever is left
// unset comes from them. Position and velocity are in the system's simulation space.
struct EmitParams {
    std::optional<Vector3> position;
    std::optional<Vector3> velocity;
    std::optional<Color> startColor;
    std::optional<float> startSize;
    std::optional<float> startLifetime;
};

} // namespace engine

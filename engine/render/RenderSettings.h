#pragma once

#include "engine/core/Color.h"

namespace engine {

// Lighting that belongs to the scene rather than to any object in it.
struct RenderSettings {
    // Light reaching every surface from all around, linear RGB.
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
};

} // namespace engine

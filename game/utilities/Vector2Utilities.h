#pragma once

#include "engine/core/Vector2.h"

namespace Utilities {

class Vector2Utilities {
public:
    static engine::Vector2 Add(const engine::Vector2& a, const engine::Vector2& b);
    // Each component drawn in [min, max] from the engine's generator, x first.
    static engine::Vector2 RandomRange(const engine::Vector2& min, const engine::Vector2& max);
    // Counter-clockwise.
    static engine::Vector2 RotateRad(const engine::Vector2& v, float delta);
    static engine::Vector2 RotateDeg(const engine::Vector2& v, float delta);
};

} // namespace Utilities

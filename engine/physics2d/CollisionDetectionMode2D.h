#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Every dynamic body is swept against static and kinematic bodies, so it never passes
// through them. Continuous (a bullet) also sweeps it against other dynamic bodies, which
// a fast Discrete body can pass through within one step.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

template <>
struct EnumNames<CollisionDetectionMode2D> {
    static constexpr EnumName<CollisionDetectionMode2D> table[] = {
        {CollisionDetectionMode2D::Discrete, "Discrete"}, {CollisionDetectionMode2D::Continuous, "Continuous"}};
};

} // namespace engine

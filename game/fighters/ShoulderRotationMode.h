#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// When a fighter's right shoulder turns toward its target rotation.
enum class ShoulderRotationMode : std::int32_t { None = 0, OnlyMoving = 1, Always = 2 };

} // namespace Game

template <>
struct engine::EnumNames<Game::ShoulderRotationMode> {
    using T = Game::ShoulderRotationMode;
    static constexpr EnumName<T> table[] = {{T::None, "None"}, {T::OnlyMoving, "OnlyMoving"}, {T::Always, "Always"}};
};

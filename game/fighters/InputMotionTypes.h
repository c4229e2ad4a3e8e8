#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// What a recorded line was drawn for.
enum class InputMotionTypes : std::int32_t { Attack = 0 };

} // namespace Game

template <>
struct engine::EnumNames<Game::InputMotionTypes> {
    using T = Game::InputMotionTypes;
    static constexpr EnumName<T> table[] = {{T::Attack, "Attack"}};
};

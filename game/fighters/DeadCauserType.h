/*
 * Numbers the causes of death and pairs each with its name in a table, where a new cause needs its
 * own row.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// Why a fighter died.
enum class DeadCauserType : std::int32_t { None = 0, ZeroHitPoint = 1, FallingToDeath = 2 };

} // namespace Game

template <>
struct engine::EnumNames<Game::DeadCauserType> {
    using T = Game::DeadCauserType;
    static constexpr EnumName<T> table[] = {
        {T::None, "None"}, {T::ZeroHitPoint, "ZeroHitPoint"}, {T::FallingToDeath, "FallingToDeath"}};
};

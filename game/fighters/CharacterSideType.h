#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// The fighter's side.
enum class CharacterSideType : std::int32_t { None = 0, Player = 1, Enemy = 2 };

} // namespace Game

template <>
struct engine::EnumNames<Game::CharacterSideType> {
    using T = Game::CharacterSideType;
    static constexpr EnumName<T> table[] = {{T::None, "None"}, {T::Player, "Player"}, {T::Enemy, "Enemy"}};
};

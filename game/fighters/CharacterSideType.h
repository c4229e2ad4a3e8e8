/*
 * Gives a fighter's side a fixed number and a name, and turns a side into text by searching the
 * same name table that the engine's enum support uses.
 */
#pragma once

#include <cstdint>
#include <string>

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

namespace Game {

// The value's name, else its number.
inline std::string SideTypeName(CharacterSideType sideType)
{
    for (const auto& entry : engine::EnumNames<CharacterSideType>::table) {
        if (entry.value == sideType) {
            return std::string(entry.name);
        }
    }
    // Reached for a value outside the table, such as a cast 7, which gives "7".
    return std::to_string(static_cast<int>(sideType));
}

} // namespace Game

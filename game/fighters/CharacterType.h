#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// How a participant template's fighter follows a line: directly or by PID forces.
enum class CharacterType : std::int32_t { Default = 0, PID = 1 };

} // namespace Game

template <>
struct engine::EnumNames<Game::CharacterType> {
    using T = Game::CharacterType;
    static constexpr EnumName<T> table[] = {{T::Default, "Default"}, {T::PID, "PID"}};
};

/*
 * Defines the fighter's expressions and the table that pairs each with its name.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// Keep the values contiguous from 0 with Dead last, because the debug cycle takes Dead + 1 as the
// count.
enum class FacialExpressionTypes { Default = 0, Damaged = 1, Dead = 2 };

} // namespace Game

template <>
struct engine::EnumNames<Game::FacialExpressionTypes> {
    static constexpr engine::EnumName<Game::FacialExpressionTypes> table[] = {
        {Game::FacialExpressionTypes::Default, "Default"},
        {Game::FacialExpressionTypes::Damaged, "Damaged"},
        {Game::FacialExpressionTypes::Dead, "Dead"},
    };
};

#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// Where a weapon hangs on a body; the value indexes the body's anchor list.
enum class WeaponAnchorTypes { Spine = 0, LeftHand = 1, RightHand = 2, LeftFoot = 3, RightFoot = 4 };

} // namespace Game

template <>
struct engine::EnumNames<Game::WeaponAnchorTypes> {
    static constexpr engine::EnumName<Game::WeaponAnchorTypes> table[] = {
        {Game::WeaponAnchorTypes::Spine, "Spine"},         {Game::WeaponAnchorTypes::LeftHand, "LeftHand"},
        {Game::WeaponAnchorTypes::RightHand, "RightHand"}, {Game::WeaponAnchorTypes::LeftFoot, "LeftFoot"},
        {Game::WeaponAnchorTypes::RightFoot, "RightFoot"}};
};

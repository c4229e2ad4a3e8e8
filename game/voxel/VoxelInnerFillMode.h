#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// Which neighbours make a cube face an inner one.
enum class VoxelInnerFillMode { GlobalAndLocal = 0, OnlyGlobal = 1 };

} // namespace Game

template <>
struct engine::EnumNames<Game::VoxelInnerFillMode> {
    static constexpr engine::EnumName<Game::VoxelInnerFillMode> table[] = {
        {Game::VoxelInnerFillMode::GlobalAndLocal, "GlobalAndLocal"},
        {Game::VoxelInnerFillMode::OnlyGlobal, "OnlyGlobal"}};
};

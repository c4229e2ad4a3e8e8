/*
 * Defines the cube face directions and the table that pairs each with its text.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The six faces of a voxel cube.
enum class VoxelFaceDirection { Front = 0, Back = 1, Left = 2, Right = 3, Top = 4, Bottom = 5 };

} // namespace Game

// Stands outside namespace Game because a specialisation must be declared in a namespace enclosing
// its template. A new face needs a row here as well.
template <>
struct engine::EnumNames<Game::VoxelFaceDirection> {
    static constexpr engine::EnumName<Game::VoxelFaceDirection> table[] = {
        {Game::VoxelFaceDirection::Front, "Front"}, {Game::VoxelFaceDirection::Back, "Back"},
        {Game::VoxelFaceDirection::Left, "Left"},   {Game::VoxelFaceDirection::Right, "Right"},
        {Game::VoxelFaceDirection::Top, "Top"},     {Game::VoxelFaceDirection::Bottom, "Bottom"}};
};

#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// What a fighter's weapon contacts resolve to: a tagged voxel part of another fighter, or an
// active-ragdoll joint.
enum class CharacterHitMode : std::int32_t { VoxelParts = 0, Body = 1 };

} // namespace Game

template <>
struct engine::EnumNames<Game::CharacterHitMode> {
    using T = Game::CharacterHitMode;
    static constexpr EnumName<T> table[] = {{T::VoxelParts, "VoxelParts"}, {T::Body, "Body"}};
};

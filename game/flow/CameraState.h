#pragma once

#include "engine/core/EnumNames.h"

namespace Game {

// The fight camera's phases: the fight, the cut at the decisive moment, the result.
enum class CameraState { None = 0, Battle = 1, SettledCut = 2, Result = 3 };

} // namespace Game

template <>
struct engine::EnumNames<Game::CameraState> {
    static constexpr engine::EnumName<Game::CameraState> table[] = {
        {Game::CameraState::None, "None"},
        {Game::CameraState::Battle, "Battle"},
        {Game::CameraState::SettledCut, "SettledCut"},
        {Game::CameraState::Result, "Result"},
    };
};

#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Game {

// The game's states; None is also the state machine's value for no pending change. Main
// knows it as Main::GameState.
enum class MainGameState : std::int32_t { None = 0, Loading = 1, Playing = 2, Completed = 3, Failed = 4 };

} // namespace Game

template <>
struct engine::EnumNames<Game::MainGameState> {
    static constexpr engine::EnumName<Game::MainGameState> table[] = {{Game::MainGameState::None, "None"},
                                                                      {Game::MainGameState::Loading, "Loading"},
                                                                      {Game::MainGameState::Playing, "Playing"},
                                                                      {Game::MainGameState::Completed, "Completed"},
                                                                      {Game::MainGameState::Failed, "Failed"}};
};

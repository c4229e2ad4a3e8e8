#pragma once

#include "game/fighters/CharacterType.h"

namespace Game {

// What a spawner is asked to spawn.
struct ParticipantControllerSpawnerArgs {
    Game::CharacterType CharacterType = Game::CharacterType::Default;
};

} // namespace Game

#pragma once

#include <memory>

#include "engine/core/FieldVisitor.h"
#include "game/fighters/CharacterType.h"

namespace Game {

class ParticipantController;

// The participant template a spawner instantiates for one kind of fighter.
struct ParticipantControllerSpawnerData {
    Game::CharacterType CharacterType = Game::CharacterType::Default;
    std::shared_ptr<ParticipantController> ParticipantControllerPrefab;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("CharacterType", CharacterType);
        v.Field("ParticipantControllerPrefab", ParticipantControllerPrefab);
    }
};

} // namespace Game

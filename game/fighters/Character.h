#pragma once

#include "game/fighters/CharacterBase.h"
#include "game/fighters/ICharacter.h"

namespace Game {

// The fighter whose spine is placed on its line's current point each physics step.
class Character : public CharacterBase, public ICharacter {
public:
    void AbortAttack() override;
    void StartMoveLineMovers() override;
    void StopMoveAndClearLineMovers() override;
    void MoveOnLine(const CharacterList& targetCharacters) override;
};

} // namespace Game

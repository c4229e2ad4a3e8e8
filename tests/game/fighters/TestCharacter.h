#pragma once

#include <cstdint>
#include <vector>

#include "game/fighters/CharacterBase.h"
#include "game/fighters/ICharacter.h"

namespace fighter_test {

// A fighter that can be moved only by the test: its movement steps do nothing. The test may
// name its last attacker and read its count of heavy hits in a row.
class TestCharacter : public Game::CharacterBase, public Game::ICharacter {
public:
    void StartMoveLineMovers() override {}
    void StopMoveAndClearLineMovers() override { StopAndClearLineMovers(); }
    void MoveOnLine(const std::vector<Game::CharacterBase*>& /*targetCharacters*/) override {}

    void SetLastAttacker(Game::CharacterBase* attacker) { _lastReceivedDamageCauserCharacter = attacker; }
    std::int32_t ContinuousAttackCount() const { return _continuousAttackCount; }
};

} // namespace fighter_test

#pragma once

#include <vector>

namespace Game {

class CharacterBase;

// A fighter that can follow its drawn lines; participants move fighters only through it.
class ICharacter {
public:
    virtual ~ICharacter() = default;

    virtual void StartMoveLineMovers() = 0;
    virtual void StopMoveAndClearLineMovers() = 0;
    virtual void MoveOnLine(const std::vector<CharacterBase*>& targetCharacters) = 0;
};

} // namespace Game

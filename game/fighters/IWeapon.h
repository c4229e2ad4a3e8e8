#pragma once

#include "engine/core/Vector3.h"

namespace Game {

// Anything that strikes: weapons and their projectiles.
class IWeapon {
public:
    virtual ~IWeapon() = default;
    virtual engine::Vector3 GetPosition() const = 0;
};

} // namespace Game

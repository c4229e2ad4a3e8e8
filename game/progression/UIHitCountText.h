#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace Game {

// A hit-count text of the fight UI; the game shows none, so both operations do nothing.
class UIHitCountText : public engine::Behaviour {
public:
    void BeginPlayAnimation(int /*count*/, const engine::Vector2& /*position*/) {}
    void ManualUpdate() {}
};

} // namespace Game

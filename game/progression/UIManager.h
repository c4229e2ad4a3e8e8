#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Game {

// The game's UI hub.
class UIManager : public engine::Behaviour {
public:
    // Shows the amount on the tool bar's money display at once, without counting up.
    void SetMoneyDisplay(std::int64_t /*currentMoney*/) {}
};

} // namespace Game

#pragma once

#include <cstdint>
#include <string>

namespace engine {
class FieldVisitor;
}

namespace Game {

// One weapon row of the economy table: when the weapon unlocks and what it costs.
struct NeedsUnlockWeaponInfoList {
    void Fields(engine::FieldVisitor& v);

    std::string WeaponId;
    std::int32_t LevelIndex = 0;
    std::int32_t UnlockMoneyCost = 100;
};

} // namespace Game

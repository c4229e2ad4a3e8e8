#pragma once

#include <cstdint>

namespace Game {

class CharacterSkinSet;

// The skin a completed level unlocks. The set lies in the level table's skin catalogue.
struct UnlockSkinInfo {
    std::int32_t UnlockedSkinIndex = 0;
    const CharacterSkinSet* SkinSet = nullptr;
};

} // namespace Game

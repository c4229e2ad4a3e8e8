#pragma once

#include <cstdint>
#include <string>

namespace engine {
class FieldVisitor;
}

namespace Game {

// One skin row of the economy table: the skin and what it costs.
struct CharacterSkinAppearanceSettings {
    CharacterSkinAppearanceSettings() = default;
    CharacterSkinAppearanceSettings(std::string skinId, std::int32_t unlockMoneyCost);

    void Fields(engine::FieldVisitor& v);

    std::string SkinId;
    std::int32_t UnlockMoneyCost = 100;
};

} // namespace Game

/*
 * Builds a skin price row and passes its two values to a field visitor under fixed names; a
 * default-built row keeps the header's price.
 */
#include "game/progression/CharacterSkinAppearanceSettings.h"

#include <utility>

#include "engine/core/FieldVisitor.h"

namespace Game {

CharacterSkinAppearanceSettings::CharacterSkinAppearanceSettings(std::string skinId, std::int32_t unlockMoneyCost)
    : SkinId(std::move(skinId)), UnlockMoneyCost(unlockMoneyCost)
{
}

void CharacterSkinAppearanceSettings::Fields(engine::FieldVisitor& v)
{
    v.Field("SkinId", SkinId);
    v.Field("UnlockMoneyCost", UnlockMoneyCost);
}

} // namespace Game

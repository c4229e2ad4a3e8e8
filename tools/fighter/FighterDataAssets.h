#pragma once

namespace fighters {

class FighterAssets;

// The resource paths of the fighters' attack and durability settings "Default".
inline constexpr const char* kDefaultAttackSettings = "AttackSettings/Default";
inline constexpr const char* kDefaultDurabilitySettings = "DurabilitySettings/Default";

// Attack settings that leave damage as it is, and durability settings that leave the body as
// it is built, with its trunk half as tough again and its head the one critical bone.
void WriteFighterDataAssets(FighterAssets& assets);

} // namespace fighters

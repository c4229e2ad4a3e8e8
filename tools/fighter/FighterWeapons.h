#pragma once

namespace fighters {

class FighterAssets;

// The resource path of the weapon catalogue.
inline constexpr const char* kWeaponCatalogue = "Weapons/WeaponData";

// The weapons a fighter can hold, built of boxes: a player and an enemy template of the sword
// and of the shield, listed in the catalogue as "Sword" and "Shield"; bare hands for extra
// slots ("Weapons/Naked") and a sword that breaks into three pieces ("Weapons/SwordBreakable").
void WriteFighterWeapons(FighterAssets& assets);

} // namespace fighters

#pragma once

#include <string>

namespace fighters {

class FighterAssets;

// The resource path of the weapon catalogue.
inline constexpr const char* kWeaponCatalogue = "Weapons/WeaponData";
// What every weapon is built of, and the sparks where a blow lands.
inline constexpr const char* kWeaponBoxMesh = "Weapons/WeaponBox";
inline constexpr const char* kWeaponSparkMaterial = "Materials/WeaponSpark";
inline constexpr const char* kWeaponHitSpark = "Effects/WeaponHitSpark";

// The weapons a fighter can hold, built of boxes: a player and an enemy template of the sword
// and of the shield, listed in the catalogue as "Sword" and "Shield"; bare hands for extra
// slots ("Weapons/Naked") and a sword that breaks into three pieces ("Weapons/SwordBreakable").
void WriteFighterWeapons(FighterAssets& assets);

// The catalogue row of a weapon whose templates are "Weapons/<id>Player" and "Weapons/<id>Enemy",
// each with a component of the qualified type on its root; its picture is the sprite
// "UI/Sprites/Icon<id>", which the UI's picture tool draws.
std::string WeaponCatalogueRow(FighterAssets& assets, const std::string& id, const std::string& type);

} // namespace fighters

#pragma once

#include <string>

namespace fighters {

class FighterAssets;

// The guns a fighter can hold: a player and an enemy template of the pistol and of the missile
// launcher (which fires homing missiles in bursts of three), with their projectiles. Needs the
// weapons' shared box mesh and hit spark, so it runs after them. Returns the catalogue rows
// "Pistol" and "Missile", joined by a comma, for the weapon catalogue.
std::string WriteFighterGuns(FighterAssets& assets);

} // namespace fighters

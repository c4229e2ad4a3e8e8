#include "game/fighters/PIDControllerAssistWeapon.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::PIDControllerAssistWeapon);

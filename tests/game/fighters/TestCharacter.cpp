/*
 * Makes the test fighter known to the engine's type registry as a component.
 */
#include "game/fighters/TestCharacter.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(fighter_test::TestCharacter);

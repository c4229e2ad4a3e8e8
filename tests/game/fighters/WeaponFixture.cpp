/*
 * Makes the journalling executor known to the engine's type registry.
 */
#include "WeaponFixture.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(weapons_test::JournalExecutor);

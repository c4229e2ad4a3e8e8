/*
 * Registers the fixtures' spawner component in the engine's type registry.
 */
#include "FlowFixture.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(FlowTesting::Spawner);

/*
 * Registers the do-nothing effect base as a component type itself.
 */
#include "game/behaviours/Sound/ExecutorBehaviour.h"

#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(Game::ExecutorBehaviour);

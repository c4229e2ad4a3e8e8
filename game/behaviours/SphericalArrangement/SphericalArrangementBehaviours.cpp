/*
 * Binds an updater to its controller during Awake; a subclass that overrides Awake must call this
 * one too.
 */
#include "game/behaviours/SphericalArrangement/SphericalArrangementBehaviours.h"

#include "engine/core/TypeRegistry.h"

namespace Game {

void SphericalArrangementBehaviours::Awake()
{
    _sphericalArrangementController = GetComponent<Utilities::SphericalArrangementController>();
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::SphericalArrangementBehaviours);

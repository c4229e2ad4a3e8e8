/*
 * Passes samples on to the watcher that Awake builds.
 */
#include "game/utilities/FlagWatcher/DelayFlagWatcherComponent.h"

#include "engine/core/TypeRegistry.h"
#include "game/utilities/RequireNotNull.h"

namespace Utilities {

void DelayFlagWatcherComponent::Watch(bool newFlag)
{
    RequireNotNull(_flagWatcher.get(), "DelayFlagWatcherComponent::Watch before the component was created: the watcher");
    // A negative duration keeps the one given in Awake, so later changes to the field have no
    // effect.
    _flagWatcher->Watch(newFlag, -1.0f);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::DelayFlagWatcherComponent);

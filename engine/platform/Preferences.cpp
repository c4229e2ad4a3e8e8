/*
 * Keeps the process's preference store in a function-local static that Shared() fills on first
 * use; a reference it returned dangles after Reopen().
 */
#include "engine/platform/Preferences.h"

#include <memory>

#include "engine/platform/DeviceInfo.h"

namespace engine {

namespace {

std::unique_ptr<PreferenceStore>& Store()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

} // namespace

PreferenceStore& Preferences::Shared()
{
    if (!Store()) {
        Reopen();
    }
    return *Store();
}

void Preferences::Reopen()
{
    // Destroys the old store first, so two never exist at once.
    Store().reset();
    Store() = std::make_unique<PreferenceStore>(DeviceInfo::Current().DataPath());
}

} // namespace engine

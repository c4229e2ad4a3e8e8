#pragma once

#include "engine/platform/PreferenceStore.h"

namespace engine {

// The one preference store of the process. Every caller goes through it: two stores over
// one file would each write back their own stale copy on Save and lose the other's keys.
class Preferences {
public:
    // Opened at first use over DeviceInfo::Current().DataPath().
    static PreferenceStore& Shared();
    // Drops the shared store, unsaved changes included, and opens it again over the current
    // data path (for tests that change it).
    static void Reopen();
};

} // namespace engine

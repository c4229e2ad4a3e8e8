#pragma once

#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace Utilities {

// A rising-edge watcher starting at false.
class TrueFlagWatcher : public FlagWatcher {
public:
    TrueFlagWatcher() : FlagWatcher(false, true) {}
};

} // namespace Utilities

#pragma once

#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace Utilities {

// Reports the first rising edge ever, then stays silent and reads false, whatever is fed;
// neither Init nor SetValue re-arms it.
class OnceFlagWatcher : public FlagWatcher {
public:
    OnceFlagWatcher() : FlagWatcher(false, true) {}

    void Watch(bool newFlag) override;

private:
    bool _onceFlagged = false;
};

} // namespace Utilities

/*
 * Latches once the base rule reports an edge.
 */
#include "game/utilities/FlagWatcher/OnceFlagWatcher.h"

namespace Utilities {

void OnceFlagWatcher::Watch(bool newFlag)
{
    if (_onceFlagged) {
        _flagged = false;
        _prevFlag = false;
        _currentFlag = false;
        return;
    }
    FlagWatcher::Watch(newFlag);
    // Set in the reporting call itself, so the next Watch clears the flag.
    _onceFlagged = _flagged;
}

} // namespace Utilities

/*
 * Compares each sample with the one before; the result lasts until the next Watch, Init or
 * SetValue.
 */
#include "game/utilities/FlagWatcher/FlagWatcher.h"

namespace Utilities {

FlagWatcher::FlagWatcher(bool initialFlag, bool isOnlyTrue)
    : _prevFlag(initialFlag), _currentFlag(initialFlag), _isOnlyTrue(isOnlyTrue), _initialFlag(initialFlag)
{
}

void FlagWatcher::Watch(bool newFlag)
{
    _prevFlag = _currentFlag;
    _currentFlag = newFlag;
    // In rising-edge mode a fall is not flagged but still stored, so the next rise counts.
    _flagged = newFlag != _prevFlag && (!_isOnlyTrue || newFlag);
}

void FlagWatcher::Init()
{
    _flagged = false;
    _currentFlag = _initialFlag;
    _prevFlag = _initialFlag;
}

void FlagWatcher::SetValue(bool flag)
{
    _currentFlag = flag;
    _prevFlag = flag;
    _flagged = false;
}

} // namespace Utilities

#pragma once

namespace Utilities {

// An edge detector for a boolean sampled once per step: IsFlagged is true for the one step
// in which the value changed (in rising-edge mode: changed to true).
class FlagWatcher {
public:
    explicit FlagWatcher(bool initialFlag = false, bool isOnlyTrue = false);
    virtual ~FlagWatcher() = default;

    virtual void Watch(bool newFlag);

    bool IsFlagged() const { return _flagged; }
    bool CurrentFlag() const { return _currentFlag; }
    void Init();
    // Sets the value without producing an edge.
    void SetValue(bool flag);

protected:
    bool _prevFlag;
    bool _currentFlag;
    bool _flagged = false;
    bool _isOnlyTrue;
    bool _initialFlag;
};

} // namespace Utilities

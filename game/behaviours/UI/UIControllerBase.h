#pragma once

#include "engine/core/Behaviour.h"

namespace Utilities {

// The base of UI controllers stepped by their owner.
class UIControllerBase : public engine::Behaviour {
public:
    virtual void Initialize() { _isInitialized = true; }
    virtual void ManualUpdate() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void SetVisibility(bool flag);

    bool IsInitialized() const { return _isInitialized; }

protected:
    bool _isInitialized = false;
};

} // namespace Utilities

#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "game/utilities/FlagWatcher/DelayFlagWatcher.h"

namespace Utilities {

// A DelayFlagWatcher on a scene object, made when the component is created.
class DelayFlagWatcherComponent : public engine::Behaviour {
public:
    // Needs the component to have been created.
    void Watch(bool newFlag);
    bool IsFlagged() const { return _flagWatcher && _flagWatcher->IsFlagged(); }

    void Fields(engine::FieldVisitor& v) override { v.Field("_duration", _duration); }

protected:
    void Awake() override { _flagWatcher = std::make_unique<DelayFlagWatcher>(_duration); }

private:
    float _duration = 1.0f;
    std::unique_ptr<DelayFlagWatcher> _flagWatcher;
};

} // namespace Utilities

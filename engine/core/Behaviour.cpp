/*
 * Passes changes in enabled state, attachment and GameObject activity to Lifecycle, which decides
 * on the callbacks.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Lifecycle.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Lifecycle::Sync(*this);
}

Event<Behaviour*>& Behaviour::OnStopRoutines()
{
    // Never deleted, so behaviours destroyed during program exit can still use it.
    static auto* event = new Event<Behaviour*>();
    return *event;
}

void Behaviour::Attached() { Lifecycle::Register(*this); }

void Behaviour::ActivityChanged() { Lifecycle::Sync(*this); }

void Behaviour::RunDestroyHandlers() { Lifecycle::RunDestroyHandlers(*this); }

} // namespace engine

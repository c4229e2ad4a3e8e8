/*
 * Forwards simple queries to the owning GameObject and runs the destruction of a single component.
 */
#include "engine/core/Component.h"

#include "engine/core/CallbackScope.h"

namespace engine {

Transform* Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::BeingDestroyed() const { return destroying_ || gameObject_->BeingDestroyed(); }

void Component::DestroyNow()
{
    if (BeingDestroyed()) {
        return;
    }
    // Keeps this object's memory valid until the function returns, whatever the handlers destroy.
    const CallbackScope scope;
    // Set before any handler runs, so a nested DestroyNow on this component returns early.
    destroying_ = true;
    ActivityChanged();
    RunDestroyHandlers();
    // A handler may have destroyed the GameObject, and this component with it.
    if (IsDestroyed()) {
        return;
    }
    MarkDestroyed();
    gameObject_->RemoveComponent(this);
}

} // namespace engine

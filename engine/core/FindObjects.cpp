#include "engine/core/FindObjects.h"

#include "engine/core/GameObject.h"

namespace engine {

bool detail::IsActiveForLookup(const Object& object)
{
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object)) {
        return gameObject->ActiveInHierarchy();
    }
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        // Not yet added to an object (its constructor is still running) counts as inactive.
        return component->GetGameObject() != nullptr && component->GetGameObject()->ActiveInHierarchy();
    }
    return true;
}

} // namespace engine

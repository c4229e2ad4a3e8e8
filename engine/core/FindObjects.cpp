#include "engine/core/FindObjects.h"

#include "engine/core/GameObject.h"

namespace engine {

bool detail::IsActiveForLookup(const Object& object)
{
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object)) {
        return gameObject->ActiveInHierarchy();
    }
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        return component->GetGameObject()->ActiveInHierarchy();
    }
    return true;
}

} // namespace engine

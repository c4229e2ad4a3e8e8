/*
 * Steps GetEventHandler's upward search to the parent object, or null at a root.
 */
#include "engine/ui/ExecuteEvents.h"

namespace engine {

GameObject* ExecuteEvents::Parent(const GameObject& object)
{
    const Transform* parent = object.GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

} // namespace engine

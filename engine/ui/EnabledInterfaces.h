#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

// The components on the object that implement Interface, in order, leaving out behaviours
// that are not active and enabled.
template <class Interface>
std::vector<Interface*> EnabledInterfaces(const GameObject& object)
{
    std::vector<Interface*> found;
    for (Component* component : object.Components()) {
        auto* each = dynamic_cast<Interface*>(component);
        const auto* behaviour = dynamic_cast<const Behaviour*>(component);
        if (each != nullptr && !component->IsDestroyed() && (behaviour == nullptr || behaviour->IsActiveAndEnabled())) {
            found.push_back(each);
        }
    }
    return found;
}

} // namespace engine

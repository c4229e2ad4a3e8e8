#pragma once

#include <vector>

#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace detail {
// Scene objects and components are found when they belong to a scene of the scene manager
// (so never template prototypes) and, unless inactive ones are wanted, their object is
// active in the hierarchy; plain objects always are.
bool IsFindable(const Object& object, bool includeInactive);
} // namespace detail

// The first live object of type T (derived types match) in creation order.
template <class T>
T* FindFirstObjectByType(bool includeInactive = false)
{
    Object* found = ObjectRegistry::FindFirst([includeInactive](Object& object) {
        return dynamic_cast<T*>(&object) != nullptr && detail::IsFindable(object, includeInactive);
    });
    return dynamic_cast<T*>(found);
}

// Every live object of type T in creation order.
template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false)
{
    std::vector<T*> found;
    ObjectRegistry::ForEach([&](Object& object) {
        if (T* typed = dynamic_cast<T*>(&object); typed && detail::IsFindable(object, includeInactive)) {
            found.push_back(typed);
        }
    });
    return found;
}

} // namespace engine

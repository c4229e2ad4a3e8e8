#pragma once

#include <vector>

#include "engine/core/ObjectRegistry.h"

namespace engine {

namespace detail {
// Scene objects and components count as active when their object is active in the
// hierarchy; plain objects always do.
bool IsActiveForLookup(const Object& object);
} // namespace detail

// The first live object of type T (derived types match) in creation order.
template <class T>
T* FindFirstObjectByType(bool includeInactive = false)
{
    Object* found = ObjectRegistry::FindFirst([includeInactive](Object& object) {
        return dynamic_cast<T*>(&object) != nullptr && (includeInactive || detail::IsActiveForLookup(object));
    });
    return dynamic_cast<T*>(found);
}

// Every live object of type T in creation order.
template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false)
{
    std::vector<T*> found;
    ObjectRegistry::ForEach([&](Object& object) {
        if (T* typed = dynamic_cast<T*>(&object); typed && (includeInactive || detail::IsActiveForLookup(object))) {
            found.push_back(typed);
        }
    });
    return found;
}

} // namespace engine

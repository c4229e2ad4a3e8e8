#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/utilities/RequireNotNull.h"

namespace Utilities {

class ComponentUtilities {
public:
    // The T on t's object, else on the nearest ancestor that has one; null when none does.
    template <class T>
    static T* FindInParents(const engine::Transform* t)
    {
        RequireNotNull(t, "FindInParents: the transform");
        for (; t != nullptr; t = t->Parent()) {
            if (T* found = t->GetGameObject()->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
};

} // namespace Utilities

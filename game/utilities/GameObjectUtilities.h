#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/utilities/RequireNotNull.h"

namespace Utilities {

// Questions about scene objects and their children. Names and tags compare exactly.
class GameObjectUtilities {
public:
    // Looks for a T on obj (or, without checkSelf, first on its parent) and then up the
    // ancestors. A checkNum of 1 or more tests at most that many objects, 0 exactly one,
    // a negative one the whole chain up to the root.
    template <class T>
    static bool TryGetComponentInParent(const engine::GameObject* obj, T*& result, bool checkSelf, int checkNum = -1)
    {
        RequireNotNull(obj, "TryGetComponentInParent: the object");
        result = nullptr;
        const engine::Transform* current = obj->GetTransform();
        if (!checkSelf) {
            current = current->Parent();
            if (current == nullptr) {
                return false;
            }
        }
        for (int counter = 1;; ++counter) {
            if (current->GetGameObject()->TryGetComponent(result)) {
                return true;
            }
            current = current->Parent();
            if (current == nullptr || (checkNum >= 0 && counter >= checkNum)) {
                return false;
            }
        }
    }

    // Each object's T, in order; objects without one are skipped.
    template <class T>
    static std::vector<T*> FilterComponents(std::span<engine::GameObject* const> gameObjects)
    {
        std::vector<T*> components;
        for (const engine::GameObject* object : gameObjects) {
            RequireNotNull(object, "FilterComponents: an object");
            if (T* component = object->GetComponent<T>()) {
                components.push_back(component);
            }
        }
        return components;
    }

    // The first direct child with that name or tag; null when none.
    static engine::GameObject* FindChild(const engine::GameObject* parent, std::string_view childName);
    static engine::GameObject* FindChildByTag(const engine::GameObject* obj, std::string_view needleTag);
    // parent itself when its name matches, else the first match depth first, pre-order.
    static engine::GameObject* RecursiveFindChild(engine::GameObject* parent, std::string_view childName);
    // Requests the destruction of every direct child, from the last to the first.
    static void DestroyChildren(const engine::GameObject* obj);
    static void SetUntagged(engine::GameObject* obj);
};

} // namespace Utilities

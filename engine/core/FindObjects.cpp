/*
 * Filters candidates for the searches by type, according to what each object turns out to be at
 * run time. A component is judged by the game object it sits on, so both go through one test, and
 * scene membership is found by comparing against each scene the manager lists.
 */
#include "engine/core/FindObjects.h"

#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

bool InManagedScene(const GameObject& gameObject)
{
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        if (SceneManager::GetSceneAt(i) == gameObject.GetScene()) {
            return true;
        }
    }
    return false;
}

bool IsFindableObject(const GameObject& gameObject, bool includeInactive)
{
    // The scene test applies in either case, so includeInactive widens the search only within
    // managed scenes.
    return InManagedScene(gameObject) && (includeInactive || gameObject.ActiveInHierarchy());
}

} // namespace

bool detail::IsFindable(const Object& object, bool includeInactive)
{
    if (const auto* gameObject = dynamic_cast<const GameObject*>(&object)) {
        return IsFindableObject(*gameObject, includeInactive);
    }
    if (const auto* component = dynamic_cast<const Component*>(&object)) {
        // Not yet added to an object (its constructor is still running) is not found.
        return component->GetGameObject() != nullptr && IsFindableObject(*component->GetGameObject(), includeInactive);
    }
    return true;
}

} // namespace engine

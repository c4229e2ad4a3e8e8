/*
 * Searches the transform hierarchy below a scene object, and destroys or retags objects. The
 * searches by name or tag among direct children share one loop that differs only in its predicate,
 * while the recursive search also tests the starting object and walks whole subtrees. Each public
 * function checks its object for null before touching it.
 */
#include "game/utilities/GameObjectUtilities.h"

#include "engine/core/Destroy.h"

namespace Utilities {

using engine::GameObject;
using engine::Transform;

namespace {

// Stops at the first match in child order, so later children with the same name or tag are not
// reached. The parent itself is not tested.
template <class Matches>
GameObject* FirstDirectChild(const GameObject* parent, Matches matches)
{
    const Transform* transform = parent->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        GameObject* child = transform->GetChild(i)->GetGameObject();
        if (matches(*child)) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

GameObject* GameObjectUtilities::FindChild(const GameObject* parent, std::string_view childName)
{
    RequireNotNull(parent, "FindChild: the parent");
    return FirstDirectChild(parent, [childName](const GameObject& child) { return child.Name() == childName; });
}

GameObject* GameObjectUtilities::FindChildByTag(const GameObject* obj, std::string_view needleTag)
{
    RequireNotNull(obj, "FindChildByTag: the object");
    return FirstDirectChild(obj, [needleTag](const GameObject& child) { return child.Tag() == needleTag; });
}

GameObject* GameObjectUtilities::RecursiveFindChild(GameObject* parent, std::string_view childName)
{
    RequireNotNull(parent, "RecursiveFindChild: the parent");
    if (parent->Name() == childName) {
        return parent;
    }
    // Each child's whole subtree is searched before its next sibling, so a deep match under the
    // first child wins over a direct second child. Recursion goes as deep as the hierarchy.
    const Transform* transform = parent->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        if (GameObject* found = RecursiveFindChild(transform->GetChild(i)->GetGameObject(), childName)) {
            return found;
        }
    }
    return nullptr;
}

void GameObjectUtilities::DestroyChildren(const GameObject* obj)
{
    RequireNotNull(obj, "DestroyChildren: the object");
    const Transform* transform = obj->GetTransform();
    // Counting down keeps the remaining indices valid even if a child leaves the list as soon as
    // it is destroyed.
    for (int i = transform->ChildCount() - 1; i >= 0; --i) {
        engine::Destroy(transform->GetChild(i)->GetGameObject());
    }
}

void GameObjectUtilities::SetUntagged(GameObject* obj)
{
    RequireNotNull(obj, "SetUntagged: the object");
    obj->SetTag("Untagged");
}

} // namespace Utilities

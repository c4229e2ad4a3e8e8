/*
 * Caches the behaviours that hear a collider's contacts and rebuilds the list only when it may
 * have changed. The global components version settles the common case at once; when it has moved
 * on, the versions of the one or two objects involved decide. A rebuild makes a new list instead
 * of editing the old one, which leaves earlier holders' lists as they were.
 */
#include "engine/physics/ContactListeners.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

void Collect(const GameObject& object, ContactListeners::List& list)
{
    for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
        list.emplace_back(behaviour);
    }
}

} // namespace

const std::shared_ptr<const ContactListeners::List>& ContactListeners::Of(const Collider& collider)
{
    const std::uint64_t latest = GameObject::LatestComponentsVersion();
    if (list_ && checkedAt_ == latest) {
        return list_;
    }
    checkedAt_ = latest;
    const GameObject& own = *collider.GetGameObject();
    const Rigidbody* body = collider.AttachedRigidbody();
    const GameObject* bodyObject = body != nullptr && body->GetGameObject() != &own ? body->GetGameObject() : nullptr;
    // Versions are unique across objects, so a body on another object never matches.
    const std::uint64_t ownVersion = own.ComponentsVersion();
    const std::uint64_t bodyVersion = bodyObject != nullptr ? bodyObject->ComponentsVersion() : 0;
    // A component change on an unrelated object moves the global version but neither of these two,
    // so the list stays and just checkedAt_ advances.
    if (!list_ || ownVersion != ownVersion_ || bodyVersion != bodyVersion_) {
        auto list = std::make_shared<List>();
        Collect(own, *list);
        if (bodyObject != nullptr) {
            Collect(*bodyObject, *list);
        }
        empty_ = list->empty();
        list_ = std::move(list);
        ownVersion_ = ownVersion;
        bodyVersion_ = bodyVersion;
    }
    return list_;
}

bool ContactListeners::AnyOf(const Collider& collider)
{
    Of(collider);
    return !empty_;
}

} // namespace engine

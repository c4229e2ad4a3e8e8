/*
 * Connects a trigger volume to the relay that reports its collider's contacts. Awake finds the
 * relay, subscribes the virtual handler and tags the collider's object; OnDestroy takes the
 * subscription back. TryGetComponentByTag goes the other way, from a tagged object to the
 * component on its parent.
 */
#include "game/behaviours/TriggerBounds.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void TriggerBounds::Awake()
{
    // A relay that is already set wins over the one on this object.
    if (_autoFetchComponentInSelf && !_collisionEventHandlersBroadcast.IsSet()) {
        _collisionEventHandlersBroadcast = GetComponent<CollisionEventHandlersBroadcast>();
    }
    CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get();
    if (relay == nullptr) {
        Utilities::LoggerProxy::LogError("[TriggerBounds.Awake] " + Name() +
                                         ": _collisionEventHandlersBroadcast is not set");
        return;
    }
    // Initialized here too, so its collider is known whatever the order of creation.
    relay->Initialize();
    relay->OnTriggerEnterHandler.Subscribe(this, &TriggerBounds::OnTriggerEnterHandler);
    // Without a collider the subscription stands, but no object is tagged here for
    // TryGetComponentByTag to recognise.
    if (engine::Collider* collider = relay->TargetCollider()) {
        collider->GetGameObject()->SetTag(TAG_NAME);
    }
}

void TriggerBounds::OnDestroy()
{
    if (CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Unsubscribe(this, &TriggerBounds::OnTriggerEnterHandler);
    }
}

// Looks exactly one level up, so the tagged object has to be a direct child of the one holding the
// TriggerBounds. The result is cleared first, so the early returns leave it null. gameObject must
// not be null.
bool TriggerBounds::TryGetComponentByTag(const engine::GameObject* gameObject, TriggerBounds*& triggerBounds)
{
    triggerBounds = nullptr;
    if (!gameObject->CompareTag(TAG_NAME)) {
        return false;
    }
    const engine::Transform* parent = gameObject->GetTransform()->Parent();
    if (parent == nullptr) {
        return false;
    }
    return parent->GetGameObject()->TryGetComponent(triggerBounds);
}

void TriggerBounds::Fields(engine::FieldVisitor& v)
{
    v.Field("_boundsTriggerType", _boundsTriggerType);
    v.Field("_autoFetchComponentInSelf", _autoFetchComponentInSelf);
    v.Field("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::TriggerBounds);

/*
 * Waking subscribes to the relay's trigger event, a contact with the tagged collider sets the
 * flag, and disabling unsubscribes. Nothing in this class sets the flag back to false.
 */
#include "game/behaviours/ClearBounds.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

void ClearBounds::Awake()
{
    _collisionEventHandlersBroadcast->OnTriggerEnterHandler.Subscribe(this, &ClearBounds::OnTriggerEnterHandler);
}

void ClearBounds::OnDisable()
{
    // With no live relay there is nothing left to unsubscribe from, so the step is skipped.
    if (CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Unsubscribe(this, &ClearBounds::OnTriggerEnterHandler);
    }
}

void ClearBounds::OnTriggerEnterHandler(engine::Collider* other, engine::Collider* /*own*/)
{
    if (other != nullptr && other->CompareTag("Player")) {
        _isHitted = true;
    }
}

void ClearBounds::Fields(engine::FieldVisitor& v)
{
    v.Field("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
    v.Field("_isHitted", _isHitted);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::ClearBounds);

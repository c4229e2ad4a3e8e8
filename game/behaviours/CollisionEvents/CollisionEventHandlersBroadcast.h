#pragma once

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/behaviours/CollisionEvents/OwnColliderRelay.h"

namespace Game {

// Republishes the trigger contacts that begin on the first collider of its object as an
// event of (other, own). Solid collisions are not forwarded: OnCollisionEnterHandler is
// offered to subscribers but never raised, as the weapons are hit through triggers.
class CollisionEventHandlersBroadcast : public OwnColliderRelay {
public:
    engine::Event<const engine::Collision&, engine::Collider*> OnCollisionEnterHandler;
    engine::Event<engine::Collider*, engine::Collider*> OnTriggerEnterHandler;

    void OnTriggerEnter(engine::Collider* other) override { OnTriggerEnterHandler.Raise(other, TargetCollider()); }
};

} // namespace Game

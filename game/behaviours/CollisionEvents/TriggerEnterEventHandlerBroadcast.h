#pragma once

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/CollisionEvents/OwnColliderRelay.h"

namespace Game {

// Republishes the trigger contacts that begin on the first collider of its object as (other, own).
class TriggerEnterEventHandlerBroadcast : public OwnColliderRelay {
public:
    engine::Event<engine::Collider*, engine::Collider*> OnTriggerEnterHandler;

    void OnTriggerEnter(engine::Collider* other) override { OnTriggerEnterHandler.Raise(other, TargetCollider()); }
};

} // namespace Game

#pragma once

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/CollisionEvents/OwnColliderRelay.h"

namespace Game {

// Republishes every step of a trigger contact on the first collider of its object as (other, own).
class TriggerStayEventHandlerBroadcast : public OwnColliderRelay {
public:
    engine::Event<engine::Collider*, engine::Collider*> OnTriggerStayHandler;

    void OnTriggerStay(engine::Collider* other) override { OnTriggerStayHandler.Raise(other, TargetCollider()); }
};

} // namespace Game

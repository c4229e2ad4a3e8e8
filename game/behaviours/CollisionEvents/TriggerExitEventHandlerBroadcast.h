#pragma once

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/CollisionEvents/OwnColliderRelay.h"

namespace Game {

// Republishes the trigger contacts that end on the first collider of its object as (other, own).
class TriggerExitEventHandlerBroadcast : public OwnColliderRelay {
public:
    engine::Event<engine::Collider*, engine::Collider*> OnTriggerExitHandler;

    void OnTriggerExit(engine::Collider* other) override { OnTriggerExitHandler.Raise(other, TargetCollider()); }
};

} // namespace Game

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Game {

// Republishes the trigger contacts that begin on the first collider of its object as an
// event of (other, own). Solid collisions are not forwarded: OnCollisionEnterHandler is
// offered to subscribers but never raised, as the weapons are hit through triggers.
class CollisionEventHandlersBroadcast : public engine::Behaviour {
public:
    engine::Event<const engine::Collision&, engine::Collider*> OnCollisionEnterHandler;
    engine::Event<engine::Collider*, engine::Collider*> OnTriggerEnterHandler;

    void Initialize() { _collider = GetComponent<engine::Collider>(); }
    engine::Collider* TargetCollider() const { return _collider.Get(); }

    void OnTriggerEnter(engine::Collider* other) override { OnTriggerEnterHandler.Raise(other, _collider.Get()); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Initialize(); }

private:
    engine::Ref<engine::Collider> _collider;
};

} // namespace Game

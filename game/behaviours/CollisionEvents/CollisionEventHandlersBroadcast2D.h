#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

namespace Game {

// Republishes the 2D contacts of its 2D collider as events carrying the own collider.
// There is no collision-stay step: OnCollisionStayHandler2D is never raised.
class CollisionEventHandlersBroadcast2D : public engine::Behaviour {
public:
    engine::Event<const engine::Collision2D&, engine::Collider2D*> OnCollisionEnterHandler2D;
    engine::Event<const engine::Collision2D&, engine::Collider2D*> OnCollisionStayHandler2D;
    engine::Event<const engine::Collision2D&, engine::Collider2D*> OnCollisionExitHandler2D;
    engine::Event<engine::Collider2D*, engine::Collider2D*> OnTriggerEnterHandler2D;
    engine::Event<engine::Collider2D*, engine::Collider2D*> OnTriggerStayHandler2D;
    engine::Event<engine::Collider2D*, engine::Collider2D*> OnTriggerExitHandler2D;

    // Takes the first 2D collider on its object unless one was given.
    void Initialize();
    engine::Collider2D* TargetCollider() const { return _collider.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Initialize(); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void LogTrigger(const char* callback, const engine::Collider2D* other) const;

    engine::Ref<engine::Collider2D> _collider;
};

} // namespace Game

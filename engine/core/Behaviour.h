#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Collider;
class Collision;
class Collider2D;
struct Collision2D;

// A component with lifecycle callbacks, which Lifecycle calls; all are no-ops by default.
// Awake runs once, when its GameObject is first active in the hierarchy; OnEnable and
// OnDisable on every change of IsActiveAndEnabled; Start once, before its first
// FixedUpdate or Update; OnDestroy once, when it is destroyed after an Awake.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True between its OnEnable and its OnDisable.
    bool IsActiveAndEnabled() const { return enabledState_; }

    // Raised with a behaviour right after its OnDisable and when it is destroyed (possibly
    // both, so handlers must be idempotent): its routines stop.
    static Event<Behaviour*>& OnStopRoutines();

    // Contact callbacks, called by the physics after each step for the colliders of this
    // object (and of the colliders riding on its rigid body), whether or not it is enabled.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // Called after the step that broke a joint on this object, with the force it broke under.
    virtual void OnJointBreak(float /*breakForce*/) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Lifecycle;

    void Attached() override;
    void ActivityChanged() override;
    void RunDestroyHandlers() override;

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool destroyHandled_ = false;
    // Created inside a CreationBatch that has not ended yet: no callbacks until it does.
    bool awaitingBatch_ = false;

protected:
    // 2D contacts, delivered after the 2D physics step in which they were gathered.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

private:
    friend class ContactDelivery2D;
};

} // namespace engine

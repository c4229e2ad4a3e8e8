#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"

namespace Game {

// Republishes the break of a joint on its object as an event of (joint, break force).
class JointEventHandlersBroadcast : public engine::Behaviour {
public:
    engine::Event<engine::Joint*, float> OnJointBreakHandler;

    void Initialize() { _joint = GetComponent<engine::Joint>(); }
    engine::Joint* TargetJoint() const { return _joint.Get(); }

    void OnJointBreak(float breakForce) override { OnJointBreakHandler.Raise(_joint.Get(), breakForce); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override { Initialize(); }

private:
    engine::Ref<engine::Joint> _joint;
};

} // namespace Game

/*
 * Steers a weapon's body back to the z = 0 plane while leaving x and y free. Initialize ties the
 * joint to its configured body, and each fixed step refreshes the goal before the base controller
 * acts on it. BeginTemporaryDisableUpdate suspends that control for a set time.
 */
#include "game/fighters/PIDControllerAssistWeapon.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/utilities/Timer.h"

namespace Game {

PIDControllerAssistWeapon::PIDControllerAssistWeapon() = default;
PIDControllerAssistWeapon::~PIDControllerAssistWeapon() = default;

void PIDControllerAssistWeapon::Initialize()
{
    if (engine::FixedJoint* joint = _fixedJoint.Get()) {
        joint->SetAutoConfigureConnectedAnchor(true);
        joint->SetConnectedBody(_connectedRigidbodyForJoint.Get());
    }
}

// Calling this during a pause replaces the timer, so the full duration starts over.
void PIDControllerAssistWeapon::BeginTemporaryDisableUpdate()
{
    _disableUpdateTimer = std::make_unique<Utilities::Timer>(_disableUpdateDuration);
    _disableUpdateTimer->SetAccMode(true);
    _disableUpdateTimer->Start(engine::Time::PhysicsTime());
}

void PIDControllerAssistWeapon::ManualFixedUpdate()
{
    if (_disableUpdateTimer) {
        if (!_disableUpdateTimer->ManualFixedUpdate()) {
            return;
        }
        // Control resumes in the same step in which the timer finishes.
        _disableUpdateTimer.reset();
    }
    if (const engine::Rigidbody* body = Rigidbody()) {
        const engine::Vector3 p = body->Position();
        // The goal follows the body in x and y, so only z shows an error: a body at (3, 2, 0.4)
        // gets the goal (3, 2, 0).
        SetGoalPosition(p.x, p.y, 0.0f);
    }
    PIDController::ManualFixedUpdate();
}

void PIDControllerAssistWeapon::Fields(engine::FieldVisitor& v)
{
    PIDController::Fields(v);
    v.Field("_connectedRigidbodyForJoint", _connectedRigidbodyForJoint);
    v.Field("_fixedJoint", _fixedJoint);
    v.Field("_disableUpdateDuration", _disableUpdateDuration);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::PIDControllerAssistWeapon);

/*
 * Makes a rigid body follow a moving point. Awake checks both references and starts the mover;
 * each FixedUpdate then advances the mover, takes its position as the goal and adds the resulting
 * PID force to the body. A failed check in Awake is final, as nothing clears the inert flag.
 */
#include "game/behaviours/PID/PIDControllerWithLineMover.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ForceMode.h"
#include "game/utilities/LoggerProxy.h"

namespace PIDUtilities {

void PIDControllerWithLineMover::Awake()
{
    // Names only the first missing reference, the body before the mover.
    const char* missing = !_rigidbody.IsAlive() ? "_rigidbody" : !_lineMover.IsAlive() ? "_lineMover" : nullptr;
    if (missing != nullptr) {
        _isInert = true;
        Utilities::LoggerProxy::LogError("[PIDControllerWithLineMover.Awake] " + Name() + ": " + missing +
                                         " is not set");
        return;
    }
    _lineMover->StartMove(0);
}

void PIDControllerWithLineMover::FixedUpdate()
{
    engine::Rigidbody* body = _rigidbody.Get();
    Game::LineMover* mover = _lineMover.Get();
    if (_isInert || body == nullptr || mover == nullptr) {
        return;
    }
    // The mover steps first, so the force aims at this step's point and not the previous one.
    mover->ManualFixedUpdate();
    _goalPosition = mover->CurrentMovedPosition();
    _pidUpdater.ManualFixedUpdate(body->Position(), _goalPosition, _kp, _ki, _kd, nullptr);
    body->AddForce(_pidUpdater.CurrentForce(), engine::ForceMode::Force);
}

void PIDControllerWithLineMover::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigidbody", _rigidbody);
    v.Field("_kp", _kp);
    v.Field("_ki", _ki);
    v.Field("_kd", _kd);
    v.Field("_lineMover", _lineMover);
    v.Field("_goalPosition", _goalPosition);
}

} // namespace PIDUtilities

PENMARROW_REGISTER_COMPONENT(PIDUtilities::PIDControllerWithLineMover);

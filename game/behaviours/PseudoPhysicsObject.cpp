/*
 * Moves a bouncing, spinning object with its own arithmetic instead of rigid bodies; the ground is
 * just a height. SetParameters loads the velocity and the constants, and the owner then calls
 * ManualUpdate once a frame to apply gravity, move and spin. On reaching the ground Bounce scales
 * the velocity and, once it is slow enough, clears _isMoving, after which updates do nothing.
 */
#include "game/behaviours/PseudoPhysicsObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/utilities/Vector3Utilities.h"

namespace Utilities {

void PseudoPhysicsObject::SetParameters(const PseudoPhysicsParameters& parameters)
{
    // Draws a new random velocity on each call when that is enabled. _isMoving is not touched, so
    // loading parameters does not by itself start an object at rest.
    _velocity = parameters.RandomInitialVelocityEnabled()
                    ? Vector3Utilities::RandomRange(parameters.RandomInitialVelocityMin(),
                                                    parameters.RandomInitialVelocityMax())
                    : parameters.InitialVelocity();
    _gravity = parameters.Gravity();
    _bounceDamping = parameters.BounceDamping();
    _frictionDamping = parameters.FrictionDamping();
    _rotationRightFactor = parameters.RotationRightFactor();
    _rotationUpFactor = parameters.RotationUpFactor();
    _stopThreshold = parameters.StopThreshold();
    _groundHeight = parameters.GroundHeight();
}

void PseudoPhysicsObject::ManualUpdate()
{
    if (!_isMoving) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    engine::Transform& transform = *GetTransform();
    // Gravity is added, so a downward pull is negative, and it counts in this frame's move: -10
    // over 0.1 seconds takes a y velocity of 2 to 1, and the object rises by 0.1.
    _velocity.y += _gravity * dt;
    transform.SetPosition(transform.Position() + _velocity * dt);
    Spin(_velocity.Magnitude(), dt);
    if (transform.Position().y <= _groundHeight) {
        Bounce(transform);
    }
}

void PseudoPhysicsObject::Spin(float speed, float dt)
{
    engine::Transform& transform = *GetTransform();
    // Both turns scale with speed, so the spin slows along with the object. The travel direction
    // is used as an axis in the object's own space.
    transform.Rotate(_velocity.Normalized(), speed * _rotationRightFactor * dt, engine::Space::Self);
    transform.Rotate(engine::Vector3::up, speed * _rotationUpFactor * dt, engine::Space::Self);
}

void PseudoPhysicsObject::Bounce(engine::Transform& transform)
{
    engine::Vector3 position = transform.Position();
    // The move may have ended below the ground; left there, the object could count as landing
    // again next frame and have its velocity flipped once more.
    position.y = _groundHeight;
    transform.SetPosition(position);
    // The factors are the shares kept: with 0.8 for friction and 0.5 for bounce, (2, -4, 0)
    // becomes (1.6, 2, 0).
    _velocity = {_velocity.x * _frictionDamping, -_velocity.y * _bounceDamping, _velocity.z * _frictionDamping};
    // Tested only on contact, so the slow top of an arc does not stop the object in the air.
    if (_velocity.Magnitude() < _stopThreshold) {
        _isMoving = false;
        _velocity = engine::Vector3::zero;
    }
}

void PseudoPhysicsObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_initialVelocity", _initialVelocity);
    v.Field("_gravity", _gravity);
    v.Field("_bounceDamping", _bounceDamping);
    v.Field("_frictionDamping", _frictionDamping);
    v.Field("_rotationRightFactor", _rotationRightFactor);
    v.Field("_rotationUpFactor", _rotationUpFactor);
    v.Field("_stopThreshold", _stopThreshold);
    v.Field("_groundHeight", _groundHeight);
    v.Field("_velocity", _velocity);
    v.Field("_isMoving", _isMoving);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::PseudoPhysicsObject);

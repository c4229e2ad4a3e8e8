/*
 * Holds the settings of a ballistic body as a plain value that outside code can read but not set.
 * Fields is the one declared method that is not const, so a visitor is the way to replace the
 * defaults below. PseudoPhysicsObject takes a whole set at once through Initialize or
 * SetParameters. Nothing is computed or checked here, so a range whose minimum exceeds its maximum
 * reaches the reader as it stands.
 */
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

namespace Utilities {

// The settings of a pseudo-physics body, passed unchanged from the level table to torn-off parts.
class PseudoPhysicsParameters {
public:
    const engine::Vector3& InitialVelocity() const { return _initialVelocity; }
    bool RandomInitialVelocityEnabled() const { return _randomInitialVelocityEnabled; }
    const engine::Vector3& RandomInitialVelocityMin() const { return _randomInitialVelocityMin; }
    const engine::Vector3& RandomInitialVelocityMax() const { return _randomInitialVelocityMax; }
    float Gravity() const { return _gravity; }
    float BounceDamping() const { return _bounceDamping; }
    float FrictionDamping() const { return _frictionDamping; }
    float RotationRightFactor() const { return _rotationRightFactor; }
    float RotationUpFactor() const { return _rotationUpFactor; }
    float StopThreshold() const { return _stopThreshold; }
    float GroundHeight() const { return _groundHeight; }

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("_initialVelocity", _initialVelocity);
        v.Field("_randomInitialVelocityEnabled", _randomInitialVelocityEnabled);
        v.Field("_randomInitialVelocityMin", _randomInitialVelocityMin);
        v.Field("_randomInitialVelocityMax", _randomInitialVelocityMax);
        v.Field("_gravity", _gravity);
        v.Field("_bounceDamping", _bounceDamping);
        v.Field("_frictionDamping", _frictionDamping);
        v.Field("_rotationRightFactor", _rotationRightFactor);
        v.Field("_rotationUpFactor", _rotationUpFactor);
        v.Field("_stopThreshold", _stopThreshold);
        v.Field("_groundHeight", _groundHeight);
    }

private:
    engine::Vector3 _initialVelocity{2, 5, 0};
    // Only a flag: InitialVelocity still returns the fixed vector when this is true, so whoever
    // reads the settings has to choose between it and the random range.
    bool _randomInitialVelocityEnabled = false;
    engine::Vector3 _randomInitialVelocityMin{-20, 10, -20};
    engine::Vector3 _randomInitialVelocityMax{20, 20, 5};
    float _gravity = -9.8f;
    float _bounceDamping = 0.8f;
    float _frictionDamping = 0.98f;
    float _rotationRightFactor = 1.0f;
    float _rotationUpFactor = 1.0f;
    // PseudoPhysicsObject starts from its own default of 5, so the two defaults are not
    // interchangeable.
    float _stopThreshold = 0.1f;
    float _groundHeight = 0.0f;
};

} // namespace Utilities

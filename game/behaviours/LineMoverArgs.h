#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The tuning of a line mover: point limit, speed ramp and the slope-gravity step. Held by
// value in the level table; the mover knows it as LineMover::Args.
class LineMoverArgs {
public:
    int MaxPositionCount = 200;
    bool GravityCoefficientEnabled = false;
    float AccelGravityRate = 0.05f;
    float RiseUpGravityCoefficient = -1.0f;
    float DropGravityCoefficient = 1.0f;
    float GroundRecoveryMultiplier = 0.5f;
    float RiseUpDeterminantThreshold = 0.1f;
    float DropDeterminantThreshold = -0.1f;

    float MinDeltaMoveDistance() const { return _minDeltaMoveDistance; }
    float MaxDeltaMoveDistance() const { return _maxDeltaMoveDistance; }

    LineMoverArgs Clone() const { return *this; }

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("MaxPositionCount", MaxPositionCount);
        v.Field("_minDeltaMoveDistance", _minDeltaMoveDistance);
        v.Field("_maxDeltaMoveDistance", _maxDeltaMoveDistance);
        v.Field("_deltaMoveDistanceMultiplier", _deltaMoveDistanceMultiplier);
        v.Field("GravityCoefficientEnabled", GravityCoefficientEnabled);
        v.Field("AccelGravityRate", AccelGravityRate);
        v.Field("RiseUpGravityCoefficient", RiseUpGravityCoefficient);
        v.Field("DropGravityCoefficient", DropGravityCoefficient);
        v.Field("GroundRecoveryMultiplier", GroundRecoveryMultiplier);
        v.Field("RiseUpDeterminantThreshold", RiseUpDeterminantThreshold);
        v.Field("DropDeterminantThreshold", DropDeterminantThreshold);
    }

private:
    float _minDeltaMoveDistance = 0.1f;
    float _maxDeltaMoveDistance = 0.65f;
    // Carried with the record; the mover scales its step by its own multiplier instead.
    float _deltaMoveDistanceMultiplier = 1.0f;
};

} // namespace Game

#pragma once

#include "engine/core/FieldVisitor.h"

namespace ActiveRagdoll {

// How hard a hit weakens a joint's drive (spring factor e^(-ShockFactor * shock)) and how
// fast the shock recovers, as a share per second.
class ActiveRagdollJointShockData {
public:
    float DefaultShock = 50.0f;
    float ShockFactor = 1.5f;
    float RecoverySpeed = 4.0f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("DefaultShock", DefaultShock);
        v.Field("ShockFactor", ShockFactor);
        v.Field("RecoverySpeed", RecoverySpeed);
    }
};

} // namespace ActiveRagdoll

#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace Game {

// The settings of one blow that scatters a fractured object's pieces.
struct FracturedObjectsControllerExplosionArgs {
    float ExplosionForce = 0.0f;
    engine::Vector3 ExplosionPosition;
    float ExplosionRadius = 0.0f;
    engine::ForceMode ForceMode = engine::ForceMode::Force;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("ExplosionForce", ExplosionForce);
        v.Field("ExplosionPosition", ExplosionPosition);
        v.Field("ExplosionRadius", ExplosionRadius);
        v.Field("ForceMode", ForceMode);
    }
};

} // namespace Game

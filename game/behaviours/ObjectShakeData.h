#pragma once

#include "engine/core/FieldVisitor.h"
#include "game/behaviours/ObjectShakeType.h"

namespace Utilities {

// The tuning of one shake kind; the shake component knows it as ObjectShakeAnimation::ShakeData.
struct ObjectShakeData {
    ObjectShakeType ShakeType = ObjectShakeType::Weak;
    float ShakeFactor = 0.2f;
    float ShakeDuration = 0.2f;
    float ShakeInterval = 0.01f;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("ShakeType", ShakeType);
        v.Field("ShakeFactor", ShakeFactor);
        v.Field("ShakeDuration", ShakeDuration);
        v.Field("ShakeInterval", ShakeInterval);
    }
};

} // namespace Utilities

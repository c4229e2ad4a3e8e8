#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// A joint limit: a distance for linear axes, degrees for angular ones. Bullet's limits engage
// at the limit itself, so contactDistance (how early a limit starts to act) is kept as data only.
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;

    void Fields(FieldVisitor& v)
    {
        v.Field("limit", limit);
        v.Field("bounciness", bounciness);
        v.Field("contactDistance", contactDistance);
    }
};

} // namespace engine

#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// A spring joint keeps the distance between its anchors from minDistance to maxDistance: once
// the distance is outside that range by more than tolerance, a spring (with damper) pulls it
// back to the range's edge. Inside, it does nothing. The mass scales multiply the inverse mass
// and inertia each body has for the spring (massScale the joint's own body).
struct SpringJointSettings {
    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float tolerance = 0.025f;
    float massScale = 1.0f;
    float connectedMassScale = 1.0f;

    void Fields(FieldVisitor& v)
    {
        v.Field("spring", spring);
        v.Field("damper", damper);
        v.Field("minDistance", minDistance);
        v.Field("maxDistance", maxDistance);
        v.Field("tolerance", tolerance);
        v.Field("massScale", massScale);
        v.Field("connectedMassScale", connectedMassScale);
    }
};

} // namespace engine

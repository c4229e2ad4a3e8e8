/*
 * Offers the main module's settings to a FieldVisitor, each under its own name. The duration is
 * passed as it stands, without being raised to kMinimumDuration.
 */
#include "engine/particles/MainModule.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void MainModule::Fields(FieldVisitor& v)
{
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("startDelay", startDelay);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startRotation", startRotation);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("simulationSpace", simulationSpace);
    v.Field("playOnAwake", playOnAwake);
    v.Field("maxParticles", maxParticles);
    v.Field("stopAction", stopAction);
}

} // namespace engine

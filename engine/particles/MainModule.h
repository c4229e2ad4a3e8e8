#pragma once

#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleSystemSimulationSpace.h"
#include "engine/particles/ParticleSystemStopAction.h"

namespace engine {

class FieldVisitor;

// A particle system's timing and the settings each particle starts with. Start values that
// are curves are read along the system's cycle (time / duration).
struct MainModule {
    // Seconds of one cycle; taken as at least kMinimumDuration.
    float duration = 5.0f;
    bool loop = true;
    // Seconds from Play to the first emission.
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    // Radians, about the view axis (billboards) or the local z axis (meshes).
    MinMaxCurve startRotation = 0.0f;
    MinMaxGradient startColor = Color::white;
    // Times the physics gravity.
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // Play whenever the object becomes active.
    bool playOnAwake = true;
    // Emission beyond this many live particles is dropped.
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    static constexpr float kMinimumDuration = 0.05f;

    void Fields(FieldVisitor& v);
};

} // namespace engine

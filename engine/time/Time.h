#pragma once

#include <cstdint>

namespace engine {

class Clock;

// The clocks of the running frame loop, for game code. Outside any frame loop they read a
// clock at rest. Inside per-physics-step callbacks FrameTime reads the physics clock and
// DeltaTime the fixed step.
class Time {
public:
    // Scaled time at the start of this frame.
    static float FrameTime();
    static double FrameTimeAsDouble();
    // Scaled length of this frame: the real frame time capped at the maximum frame step,
    // times the time scale.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled time of the current or latest physics step; never ahead of the frame clock.
    static float PhysicsTime();
    static double PhysicsTimeAsDouble();
    static float FixedStep();
    static void SetFixedStep(float seconds);
    static float MaximumFrameStep();
    static void SetMaximumFrameStep(float seconds);
    static std::int64_t FrameCount();
    static float RealTimeSinceStart();
    static double RealTimeSinceStartAsDouble();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Frames per second the desktop loop paces itself to; -1 for the platform's default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

private:
    static Clock& Current();
};

} // namespace engine

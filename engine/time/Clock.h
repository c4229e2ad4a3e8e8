#pragma once

#include <cstdint>

namespace engine {

// The frame and physics clocks of one frame loop, kept in double. The physics clock is
// counted in whole steps since the last change of the fixed step, so it carries no
// accumulated rounding of its own.
class Clock {
public:
    static constexpr double kDefaultFixedStep = 0.02;
    static constexpr double kDefaultMaximumFrameStep = 1.0 / 3.0;

    // Whether a clock reading has reached a moment that lies a span after some start. Summed
    // in double, a clock lands a hair below a moment it reaches exactly in decimal (six
    // frames of 1/60 s sum to 0.09999999999999999), so within a millionth of the span counts.
    static bool HasReached(double now, double moment, double span);

    // Frame stepping, in the frame loop's order.
    void BeginFrame();
    void AdvanceFrame(double realDelta, double realTimeSinceStart);
    bool PhysicsStepDue() const;
    void BeginPhysicsStep();
    void EndPhysicsStep();

    // Inside a physics step the frame clock reads the physics clock and the frame delta
    // reads the fixed step.
    double FrameTime() const;
    double DeltaTime() const;
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    double PhysicsTime() const { return physicsBase_ + static_cast<double>(stepsSinceBase_) * fixedStep_; }
    std::int64_t FrameCount() const { return frameCount_; }
    double RealTimeSinceStart() const { return realTime_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

    double FixedStep() const { return fixedStep_; }
    void SetFixedStep(double seconds);
    double MaximumFrameStep() const { return maximumFrameStep_; }
    void SetMaximumFrameStep(double seconds);
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale);
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    double frameTime_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double realTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    double physicsBase_ = 0.0;
    std::int64_t stepsSinceBase_ = 0;
    double fixedStep_ = kDefaultFixedStep;
    double maximumFrameStep_ = kDefaultMaximumFrameStep;
    double timeScale_ = 1.0;
    int targetFrameRate_ = -1;
    bool inPhysicsStep_ = false;
};

} // namespace engine

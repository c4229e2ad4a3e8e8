/*
 * Advances the frame clock by capped, scaled real time and counts the physics clock in fixed steps
 * behind it. After AdvanceFrame, each step that PhysicsStepDue reports is run between
 * BeginPhysicsStep and EndPhysicsStep, during which time and delta read as the physics clock's.
 */
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

constexpr double kReachedSlack = 1e-6;

void RequirePositive(double value, const char* what)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(value > 0.0) || !std::isfinite(value)) {
        throw ProgrammingError(std::string(what) + " must be a positive number of seconds, got " +
                               std::to_string(value));
    }
}

} // namespace

bool Clock::HasReached(double now, double moment, double span) { return moment <= now + span * kReachedSlack; }

void Clock::BeginFrame() { ++frameCount_; }

void Clock::AdvanceFrame(double realDelta, double realTimeSinceStart)
{
    unscaledDelta_ = realDelta;
    realTime_ = realTimeSinceStart;
    // The cap applies before the scale: a 0.5 s frame capped at 0.25 s and scaled by 2 advances
    // 0.5 s.
    delta_ = std::min(realDelta, maximumFrameStep_) * timeScale_;
    frameTime_ += delta_;
}

bool Clock::PhysicsStepDue() const
{
    const double next = physicsBase_ + static_cast<double>(stepsSinceBase_ + 1) * fixedStep_;
    // A step due only within the slack lifts the frame clock onto it (BeginPhysicsStep).
    return HasReached(frameTime_, next, fixedStep_);
}

void Clock::BeginPhysicsStep()
{
    ++stepsSinceBase_;
    frameTime_ = std::max(frameTime_, PhysicsTime());
    inPhysicsStep_ = true;
}

void Clock::EndPhysicsStep() { inPhysicsStep_ = false; }

double Clock::FrameTime() const { return inPhysicsStep_ ? PhysicsTime() : frameTime_; }

double Clock::DeltaTime() const { return inPhysicsStep_ ? fixedStep_ : delta_; }

void Clock::SetFixedStep(double seconds)
{
    RequirePositive(seconds, "the fixed step");
    // Taken with the old step and count before they change, so physics time does not jump: five
    // steps of 0.02 s become a base of 0.1 s.
    physicsBase_ = PhysicsTime();
    stepsSinceBase_ = 0;
    fixedStep_ = seconds;
}

void Clock::SetMaximumFrameStep(double seconds)
{
    RequirePositive(seconds, "the maximum frame step");
    maximumFrameStep_ = seconds;
}

void Clock::SetTimeScale(double scale)
{
    // Zero is allowed and stops the frame clock.
    if (!(scale >= 0.0) || !std::isfinite(scale)) {
        throw ProgrammingError("the time scale must be a finite number of at least 0, got " + std::to_string(scale));
    }
    timeScale_ = scale;
}

} // namespace engine

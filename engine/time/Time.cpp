#include "engine/time/Time.h"

#include "engine/core/MathUtil.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"

namespace engine {

// Settings arrive as floats written in decimal; the clocks run in double and take them as
// written, so a time scale of 0.2f does not make the frame clock drift from 0.2 of real time.

Clock& Time::Current()
{
    if (FrameLoop* loop = FrameLoop::Current()) {
        return loop->GetClock();
    }
    static Clock resting;
    return resting;
}

float Time::FrameTime() { return static_cast<float>(Current().FrameTime()); }
double Time::FrameTimeAsDouble() { return Current().FrameTime(); }
float Time::DeltaTime() { return static_cast<float>(Current().DeltaTime()); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Current().UnscaledDeltaTime()); }
float Time::PhysicsTime() { return static_cast<float>(Current().PhysicsTime()); }
double Time::PhysicsTimeAsDouble() { return Current().PhysicsTime(); }
float Time::FixedStep() { return static_cast<float>(Current().FixedStep()); }
void Time::SetFixedStep(float seconds) { Current().SetFixedStep(AsWrittenInDecimal(seconds)); }
float Time::MaximumFrameStep() { return static_cast<float>(Current().MaximumFrameStep()); }
void Time::SetMaximumFrameStep(float seconds) { Current().SetMaximumFrameStep(AsWrittenInDecimal(seconds)); }
std::int64_t Time::FrameCount() { return Current().FrameCount(); }
float Time::RealTimeSinceStart() { return static_cast<float>(Current().RealTimeSinceStart()); }
double Time::RealTimeSinceStartAsDouble() { return Current().RealTimeSinceStart(); }
float Time::TimeScale() { return static_cast<float>(Current().TimeScale()); }
void Time::SetTimeScale(float scale) { Current().SetTimeScale(AsWrittenInDecimal(scale)); }
int Time::TargetFrameRate() { return Current().TargetFrameRate(); }
void Time::SetTargetFrameRate(int framesPerSecond) { Current().SetTargetFrameRate(framesPerSecond); }

} // namespace engine

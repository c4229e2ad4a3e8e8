#include "engine/time/FrameLoop.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
FrameLoop* current = nullptr;
}

FrameLoop::FrameLoop() : previous_(current) { current = this; }

FrameLoop::~FrameLoop()
{
    // Destroyed routine frames may still read the clocks.
    routines_.StopEverything();
    if (current == this) {
        current = previous_;
    }
}

FrameLoop* FrameLoop::Current() { return current; }

template <class... Args>
void FrameLoop::RunStage(const Event<Args...>& stage, Args... args)
{
    try {
        stage.Raise(args...);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Write(LogType::Exception, "a frame stage threw something that is not a std::exception");
    }
}

void FrameLoop::RunFrame(double realDelta, double realTimeSinceStart)
{
    clock_.BeginFrame();
    RunStage(input_);
    clock_.AdvanceFrame(realDelta, realTimeSinceStart);
    RunPhysicsSteps();
    RunStage(update_);
    routines_.ResumeFrame();
    RunStage(animation_);
    RunStage(lateUpdate_);
    RunStage(render_);
    routines_.ResumeAtEndOfFrame();
    RunStage(endOfFrame_);
}

void FrameLoop::RunPhysicsSteps()
{
    while (clock_.PhysicsStepDue()) {
        clock_.BeginPhysicsStep();
        RunStage(physicsStep_);
        if (autoSimulation_) {
            RunStage(simulation_, static_cast<float>(clock_.FixedStep()));
        }
        routines_.ResumeAfterPhysicsStep();
        clock_.EndPhysicsStep();
    }
}

} // namespace engine

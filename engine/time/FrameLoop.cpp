#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<FrameLoop*>& Alive()
{
    static std::vector<FrameLoop*> alive;
    return alive;
}
} // namespace

FrameLoop::FrameLoop() { Alive().push_back(this); }

FrameLoop::~FrameLoop()
{
    // Destroyed routine frames may still read the clocks.
    routines_.StopEverything();
    std::erase(Alive(), this);
}

FrameLoop* FrameLoop::Current() { return Alive().empty() ? nullptr : Alive().back(); }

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

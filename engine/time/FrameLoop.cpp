/*
 * Drives a frame by calling the clock, the hooks, the lifecycle passes and the routine scheduler
 * in a fixed order. Living loops register in a shared list, from whose end Current takes the
 * newest, and that is how Time finds its clock. RunStage logs an exception from a hook or
 * lifecycle pass, so that the stages after it still run.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<FrameLoop*>& Alive()
{
    static std::vector<FrameLoop*> alive;
    return alive;
}
} // namespace

FrameLoop::FrameLoop()
{
    Alive().push_back(this);
    stopRoutinesToken_ =
        Behaviour::OnStopRoutines().Subscribe([this](Behaviour* behaviour) { routines_.StopAll(*behaviour); });
}

FrameLoop::~FrameLoop()
{
    Behaviour::OnStopRoutines().Unsubscribe(stopRoutinesToken_);
    // Destroyed routine frames may still read the clocks.
    routines_.StopEverything();
    // Removed last, so that Time can still find this loop while its routines are stopped. Erasing
    // by value lets loops die in any order.
    std::erase(Alive(), this);
}

FrameLoop* FrameLoop::Current() { return Alive().empty() ? nullptr : Alive().back(); }

template <class Stage>
void FrameLoop::RunStage(Stage stage)
{
    try {
        stage();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Write(LogType::Exception, "a frame stage threw something that is not a std::exception");
    }
}

void FrameLoop::RunFrame(double realDelta, double realTimeSinceStart)
{
    clock_.BeginFrame();
    RunStage([this] { input_.Raise(); });
    clock_.AdvanceFrame(realDelta, realTimeSinceStart);
    RunPhysicsSteps();
    RunStage(Lifecycle::Update);
    RunStage([this] { update_.Raise(); });
    routines_.ResumeFrame();
    RunStage([this] { animation_.Raise(); });
    RunStage(Lifecycle::LateUpdate);
    RunStage([this] { lateUpdate_.Raise(); });
    RunStage([this] { render_.Raise(); });
    routines_.ResumeAtEndOfFrame();
    RunStage(Lifecycle::EndOfFrame);
}

void FrameLoop::RunPhysicsSteps()
{
    // Asked again after each EndPhysicsStep, so a frame may run no step or several.
    while (clock_.PhysicsStepDue()) {
        clock_.BeginPhysicsStep();
        RunStage(Lifecycle::FixedUpdate);
        RunStage([this] { physicsStep_.Raise(); });
        RunStage([this] { simulation_.Raise(static_cast<float>(clock_.FixedStep())); });
        routines_.ResumeAfterPhysicsStep();
        clock_.EndPhysicsStep();
    }
}

} // namespace engine

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"

namespace engine {

// Runs one frame at a time, in this order: read input; advance the clocks; each physics
// step due (the behaviours' FixedUpdate, then the physics-step hook, the simulation hook
// (physics steps its scenes there unless its automatic simulation is off), routines waiting
// for the step); Update, then the update
// hook; routines; animators and particle systems; LateUpdate, then the late hook;
// rendering; routines waiting for the end of the frame; end-of-frame destruction. An
// exception escaping a stage is logged and the frame goes on. While it lives, Time and the
// routine functions use its clock and scheduler, and a behaviour's routines stop when it
// is disabled or destroyed.
class FrameLoop {
public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The most recently created frame loop that is still alive, or null.
    static FrameLoop* Current();

    void RunFrame(double realDelta, double realTimeSinceStart);

    Event<>& InputHook() { return input_; }
    Event<>& PhysicsStepHook() { return physicsStep_; }
    // Called with the fixed step after each step's callbacks.
    Event<float>& SimulationHook() { return simulation_; }
    Event<>& UpdateHook() { return update_; }
    Event<>& AnimationHook() { return animation_; }
    Event<>& LateUpdateHook() { return lateUpdate_; }
    Event<>& RenderHook() { return render_; }


    Clock& GetClock() { return clock_; }
    RoutineScheduler& Routines() { return routines_; }

private:
    void RunPhysicsSteps();
    template <class Stage>
    static void RunStage(Stage stage);

    Clock clock_;
    RoutineScheduler routines_{clock_};
    Event<> input_;
    Event<> physicsStep_;
    Event<float> simulation_;
    Event<> update_;
    Event<> animation_;
    Event<> lateUpdate_;
    Event<> render_;
    Event<Behaviour*>::Token stopRoutinesToken_ = 0;
};

} // namespace engine

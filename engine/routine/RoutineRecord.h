#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

class RoutineScheduler;

namespace detail {

// The scheduler's bookkeeping for one started routine.
struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    enum class Waiting { Nothing, NextFrame, ScaledTime, RealTime, Condition, Operation, Routines, Ready, PhysicsStep, EndOfFrame };

    RoutineScheduler* scheduler = nullptr;
    Routine::Frame frame;
    RoutineOwner owner;
    bool running = false;
    bool ended = false;

    Waiting waiting = Waiting::Nothing;
    std::int64_t sinceFrame = 0;
    std::uint64_t sincePass = 0;
    // A time wait is over once its clock has reached `until`, which lies `seconds` after its start.
    double until = 0.0;
    double seconds = 0.0;
    std::function<bool()> condition;
    bool conditionGoesOnWhen = true;
    const AsyncOperation* operation = nullptr;
    int pendingRoutines = 0;
    // The nested routine it awaits; it is stopped with this one.
    std::shared_ptr<RoutineRecord> nested;
    // Routines waiting for this one to end.
    std::vector<std::weak_ptr<RoutineRecord>> waiters;
};

} // namespace detail
} // namespace engine

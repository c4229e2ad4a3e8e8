#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/routine/Wait.h"

namespace engine {

class Behaviour;
class Clock;

namespace detail {
struct RoutineRecord;
}

// Runs the routines of one frame loop: starts them, resumes them at the loop's resume
// points in start order, and stops them. A stopped routine's frame is destroyed (at once,
// or when it reaches its next wait if it is running); it never resumes after its owner is
// destroyed or inactive. An exception escaping a routine is logged and ends it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Refused (logged, empty handle, routine
    // discarded) when the owner is destroyed or inactive.
    RoutineHandle Start(RoutineOwner owner, Routine routine);
    void Stop(const std::shared_ptr<detail::RoutineRecord>& record);
    void StopAll(const Object& owner);
    void StopEverything();
    std::size_t RunningCount() const;

    // The frame loop's resume points.
    void ResumeAfterPhysicsStep();
    void ResumeFrame();
    void ResumeAtEndOfFrame();

    // Arm a wait for the running routine of the record; each answers whether it goes on at once.
    bool Park(detail::RoutineRecord& record, Wait wait);
    bool AwaitNested(detail::RoutineRecord& record, Routine nested);
    bool AwaitRoutines(detail::RoutineRecord& record, const std::vector<RoutineHandle>& routines);
    bool AwaitOperation(detail::RoutineRecord& record, const AsyncOperation& operation);

private:
    class CompactionDeferral;
    enum class WaitersGoOn { AtOnce, AtNextResume };

    std::shared_ptr<detail::RoutineRecord> Launch(RoutineOwner owner, Routine routine);
    void Resume(const std::shared_ptr<detail::RoutineRecord>& record);
    void End(const std::shared_ptr<detail::RoutineRecord>& record, WaitersGoOn waitersGoOn);
    bool StopIfOwnerGone(const std::shared_ptr<detail::RoutineRecord>& record);
    bool FrameWaitIsOver(const detail::RoutineRecord& record) const;
    template <class Due>
    void ResumeEach(Due due);
    void Compact();

    const Clock& clock_;
    std::vector<std::shared_ptr<detail::RoutineRecord>> records_;
    std::uint64_t pass_ = 0;
    int passDepth_ = 0;
};

// Starts a routine on the running frame loop's scheduler.
RoutineHandle StartRoutine(RoutineOwner owner, Routine routine);
// Owned by a behaviour: refused unless it is enabled on an active object; stopped when it
// is disabled, its object deactivated, or it is destroyed.
RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
// Stops every routine of the owner; nothing when no frame loop runs.
void StopAllRoutines(const Object& owner);

} // namespace engine

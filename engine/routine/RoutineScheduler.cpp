/*
 * Drives coroutines from the frame loop. Launch puts a record in records_ and runs it to its first
 * wait, the awaiting methods note in the record what it waits for, and each resume pass walks the
 * list and resumes the records whose wait is over. Return, exception, stop and lost owner all
 * finish in End, which also lets waiting routines go on. Since a resumed routine may start or stop
 * others in the middle of a pass, ended records stay listed until the outermost CompactionDeferral
 * closes.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"
#include "engine/routine/RoutineRecord.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"

namespace engine {

using detail::RoutineRecord;
using Waiting = RoutineRecord::Waiting;

namespace {

bool OwnerIsActive(const RoutineOwner& owner)
{
    // An owner without an isActive callback counts as active for as long as its object lives.
    return owner.object.IsAlive() && (!owner.isActive || owner.isActive());
}

void LogCurrentException()
{
    try {
        // A bare throw rethrows the exception being handled, so this may only be called from
        // inside a catch block; anywhere else it would terminate the program.
        throw;
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Write(LogType::Exception, "a routine threw something that is not a std::exception");
    }
}

void LogEscapedException(const RoutineRecord& record)
{
    // The exception is stored in the promise, which lives in the frame, so it has to be read
    // before the frame is destroyed.
    if (const std::exception_ptr escaped = record.frame.promise().EscapedException()) {
        try {
            std::rethrow_exception(escaped);
        } catch (...) {
            LogCurrentException();
        }
    }
}

void DestroyFrame(RoutineRecord& record)
{
    // The handle is emptied before the frame is destroyed, so destructors of the routine's locals
    // that lead back here find nothing to destroy twice. Compact also reads the empty handle as a
    // sign that the record is finished with.
    if (Routine::Frame frame = std::exchange(record.frame, {})) {
        frame.destroy();
    }
}

void ClearWait(RoutineRecord& record)
{
    record.waiting = Waiting::Nothing;
    record.condition = nullptr;
    record.operation = nullptr;
    record.pendingRoutines = 0;
    record.nested.reset();
}

} // namespace

// Ended records leave the list only once no pass or start is under way, so indices stay valid.
class RoutineScheduler::CompactionDeferral {
public:
    // The depth counts nested scopes, such as a Start called by a routine that a pass is resuming;
    // only the outermost one compacts.
    explicit CompactionDeferral(RoutineScheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.passDepth_; }
    ~CompactionDeferral()
    {
        if (--scheduler_.passDepth_ == 0) {
            scheduler_.Compact();
        }
    }
    CompactionDeferral(const CompactionDeferral&) = delete;
    CompactionDeferral& operator=(const CompactionDeferral&) = delete;

private:
    RoutineScheduler& scheduler_;
};

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(RoutineOwner owner, Routine routine)
{
    CompactionDeferral scope(*this);
    return RoutineHandle(Launch(std::move(owner), std::move(routine)));
}

std::shared_ptr<RoutineRecord> RoutineScheduler::Launch(RoutineOwner owner, Routine routine)
{
    // Release takes the frame out of the Routine, so from here on this code has to destroy it.
    const Routine::Frame frame = routine.Release();
    if (!frame) {
        throw ProgrammingError("a routine was started twice or after it was moved from");
    }
    if (!OwnerIsActive(owner)) {
        // No record holds the frame yet, so it is destroyed by hand. None of the routine's body
        // has run, because it is created suspended.
        frame.destroy();
        Log::Error("a routine cannot start on an owner that is destroyed or inactive");
        return nullptr;
    }
    auto record = std::make_shared<RoutineRecord>();
    record->scheduler = this;
    record->frame = frame;
    record->owner = std::move(owner);
    frame.promise().Attach(record.get());
    // Listed before it first runs, so routines it starts on the way come after it and the list
    // keeps start order.
    records_.push_back(record);
    Resume(record);
    return record;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record)
{
    // Resuming a coroutine that is not suspended is undefined, hence the test of running: a
    // routine can get here again through something it called itself.
    if (record->ended || record->running || StopIfOwnerGone(record)) {
        return;
    }
    // The old wait is cleared before resuming, not after, because the routine arms its next wait
    // while it runs.
    ClearWait(*record);
    record->running = true;
    record->frame.resume();
    record->running = false;
    // The coroutine also suspends at its end, so a finished frame still exists here and its
    // exception can be read.
    if (record->frame.done()) {
        LogEscapedException(*record);
        End(record, WaitersGoOn::AtOnce);
    }
    // A routine stopped while it ran kept its frame, which could not be destroyed under it. It is
    // suspended now, so the frame can go.
    if (record->ended) {
        DestroyFrame(*record);
    }
}

void RoutineScheduler::End(const std::shared_ptr<RoutineRecord>& record, WaitersGoOn waitersGoOn)
{
    if (record->ended) {
        return;
    }
    // Set before anything else, so that calls coming back to this record through nested routines,
    // destructors or waiters return at once.
    record->ended = true;
    if (const std::shared_ptr<RoutineRecord> nested = std::exchange(record->nested, nullptr)) {
        End(nested, WaitersGoOn::AtNextResume);
    }
    if (!record->running) {
        DestroyFrame(*record);
    }
    // The list is moved out first, so the loop walks a copy that no resumed waiter can change.
    for (const std::weak_ptr<RoutineRecord>& weak : std::exchange(record->waiters, {})) {
        const std::shared_ptr<RoutineRecord> waiter = weak.lock();
        // The countdown comes last, so it touches only live waiters that still wait for routines.
        // With three awaited routines it goes 3, 2, 1, 0, and the waiter goes on at 0.
        if (!waiter || waiter->ended || waiter->waiting != Waiting::Routines || --waiter->pendingRoutines > 0) {
            continue;
        }
        if (waitersGoOn == WaitersGoOn::AtOnce) {
            Resume(waiter);
        } else {
            // FrameWaitIsOver accepts Ready without further tests, so the waiter goes on when a
            // ResumeFrame pass reaches it, not inside the call that stopped the routine.
            waiter->waiting = Waiting::Ready;
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineRecord>& record)
{
    if (record) {
        End(record, WaitersGoOn::AtNextResume);
    }
}

void RoutineScheduler::StopAll(const Object& owner)
{
    // Ending a routine runs destructors that may start others, so the walk uses an index and reads
    // the size anew each turn.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const std::shared_ptr<RoutineRecord> record = records_[i];
        if (record->owner.object.Identity() == owner.Control().get()) {
            End(record, WaitersGoOn::AtNextResume);
        }
    }
}

void RoutineScheduler::StopEverything()
{
    CompactionDeferral scope(*this);
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const std::shared_ptr<RoutineRecord> record = records_[i];
        End(record, WaitersGoOn::AtNextResume);
    }
}

std::size_t RoutineScheduler::RunningCount() const
{
    // Ended records may still be listed while compaction is put off, so the list's size would
    // count too many.
    return static_cast<std::size_t>(
        std::count_if(records_.begin(), records_.end(), [](const auto& record) { return !record->ended; }));
}

bool RoutineScheduler::StopIfOwnerGone(const std::shared_ptr<RoutineRecord>& record)
{
    if (OwnerIsActive(record->owner)) {
        return false;
    }
    // One record noticing is enough to end all routines of the object, including those whose own
    // wait is not over yet.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const std::shared_ptr<RoutineRecord> other = records_[i];
        if (other->owner.object == record->owner.object) {
            End(other, WaitersGoOn::AtNextResume);
        }
    }
    return true;
}

template <class Due>
void RoutineScheduler::ResumeEach(Due due)
{
    CompactionDeferral scope(*this);
    // Routines started during the pass land beyond this count and are left for a later one; Launch
    // has already run them to their first wait.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineRecord> record = records_[i];
        if (record->ended || record->running || StopIfOwnerGone(record)) {
            continue;
        }
        bool isDue = false;
        try {
            // A condition given by the routine's author may throw here, outside the coroutine.
            // That ends the routine as if the exception had escaped its body.
            isDue = due(*record);
        } catch (...) {
            LogCurrentException();
            End(record, WaitersGoOn::AtOnce);
            continue;
        }
        if (isDue) {
            Resume(record);
        }
    }
}

void RoutineScheduler::ResumeAfterPhysicsStep()
{
    // A wait armed during pass 5 is stamped 5 and fails 5 < 5, so a routine cannot go on twice in
    // one pass; one stamped 4 is due.
    const std::uint64_t pass = ++pass_;
    ResumeEach([pass](const RoutineRecord& r) { return r.waiting == Waiting::PhysicsStep && r.sincePass < pass; });
}

void RoutineScheduler::ResumeFrame()
{
    ResumeEach([this](const RoutineRecord& r) { return FrameWaitIsOver(r); });
}

void RoutineScheduler::ResumeAtEndOfFrame()
{
    const std::uint64_t pass = ++pass_;
    ResumeEach([pass](const RoutineRecord& r) { return r.waiting == Waiting::EndOfFrame && r.sincePass < pass; });
}

bool RoutineScheduler::FrameWaitIsOver(const RoutineRecord& record) const
{
    if (record.waiting == Waiting::Ready) {
        return true;
    }
    // A wait armed in frame 7 is first tested in frame 8, so even a wait of zero seconds lasts
    // until a later frame.
    if (record.sinceFrame >= clock_.FrameCount()) {
        return false;
    }
    switch (record.waiting) {
    case Waiting::NextFrame: return true;
    case Waiting::ScaledTime: return Clock::HasReached(clock_.FrameTime(), record.until, record.seconds);
    case Waiting::RealTime: return Clock::HasReached(clock_.RealTimeSinceStart(), record.until, record.seconds);
    case Waiting::Condition: return record.condition() == record.conditionGoesOnWhen;
    case Waiting::Operation: return record.operation->IsDone();
    // Physics step and end-of-frame waits are over in their own passes, and a wait for routines is
    // over when End says so.
    default: return false;
    }
}

bool RoutineScheduler::Park(RoutineRecord& record, Wait wait)
{
    if (record.ended) {
        // The routine was stopped while running. Answering false makes it suspend, which returns
        // control to Resume to destroy the frame.
        return false;
    }
    record.sinceFrame = clock_.FrameCount();
    record.sincePass = pass_;
    switch (wait.kind) {
    case Wait::Kind::NextFrame: record.waiting = Waiting::NextFrame; break;
    case Wait::Kind::ScaledSeconds:
        record.waiting = Waiting::ScaledTime;
        record.until = clock_.FrameTime() + wait.seconds;
        record.seconds = wait.seconds;
        break;
    case Wait::Kind::RealSeconds:
        record.waiting = Waiting::RealTime;
        record.until = clock_.RealTimeSinceStart() + wait.seconds;
        record.seconds = wait.seconds;
        break;
    case Wait::Kind::Until:
    case Wait::Kind::While: {
        if (!wait.condition) {
            // This runs as part of the co_await, so the exception surfaces inside the routine,
            // which may catch it.
            throw ProgrammingError("a routine waits on an empty condition");
        }
        const bool goesOnWhen = wait.kind == Wait::Kind::Until;
        // Until goes on when the condition is true, While when it is false; one flag lets both
        // share this test and the later one.
        if (wait.condition() == goesOnWhen) {
            return true;
        }
        record.waiting = Waiting::Condition;
        record.condition = std::move(wait.condition);
        record.conditionGoesOnWhen = goesOnWhen;
        break;
    }
    case Wait::Kind::PhysicsStep: record.waiting = Waiting::PhysicsStep; break;
    case Wait::Kind::EndOfFrame: record.waiting = Waiting::EndOfFrame; break;
    }
    return false;
}

bool RoutineScheduler::AwaitNested(RoutineRecord& record, Routine nested)
{
    if (record.ended) {
        return false;
    }
    const std::shared_ptr<RoutineRecord> started = Launch(record.owner, std::move(nested));
    if (record.ended || !started) {
        return false;
    }
    // The nested routine finished without waiting, so the outer one goes on without suspending.
    if (started->ended) {
        return true;
    }
    // The nested routine refers back weakly while the outer record holds it strongly, so the two
    // do not keep each other alive.
    started->waiters.push_back(record.weak_from_this());
    record.nested = started;
    record.waiting = Waiting::Routines;
    record.pendingRoutines = 1;
    return false;
}

bool RoutineScheduler::AwaitRoutines(RoutineRecord& record, const std::vector<RoutineHandle>& routines)
{
    if (record.ended) {
        return false;
    }
    int pending = 0;
    for (const RoutineHandle& handle : routines) {
        const std::shared_ptr<RoutineRecord> awaited = handle.Record();
        // Empty handles and ended routines are not counted. A routine listed twice is counted
        // twice, and its end counts down twice.
        if (awaited && !awaited->ended) {
            awaited->waiters.push_back(record.weak_from_this());
            ++pending;
        }
    }
    if (pending == 0) {
        return true;
    }
    record.waiting = Waiting::Routines;
    record.pendingRoutines = pending;
    return false;
}

bool RoutineScheduler::AwaitOperation(RoutineRecord& record, const AsyncOperation& operation)
{
    if (record.ended) {
        return false;
    }
    if (operation.IsDone()) {
        return true;
    }
    record.sinceFrame = clock_.FrameCount();
    record.waiting = Waiting::Operation;
    // Only the address is kept, so the operation must live until the wait is over.
    record.operation = &operation;
    return false;
}

void RoutineScheduler::Compact()
{
    // Both tests are needed: a routine stopped while running has ended but still has a frame for
    // Resume to destroy. The remaining records keep their order.
    std::erase_if(records_, [](const std::shared_ptr<RoutineRecord>& record) { return record->ended && !record->frame; });
}

RoutineHandle StartRoutine(RoutineOwner owner, Routine routine)
{
    FrameLoop* loop = FrameLoop::Current();
    if (loop == nullptr) {
        throw ProgrammingError("a routine was started while no frame loop runs");
    }
    return loop->Routines().Start(std::move(owner), std::move(routine));
}

RoutineHandle StartRoutine(Behaviour& owner, Routine routine)
{
    // Enabled on an active object rather than IsActiveAndEnabled, so Awake can start routines.
    RoutineOwner routineOwner{Ref<const Object>(&owner), [&owner] {
                                  // The captured reference is used only after OwnerIsActive has
                                  // found the object alive.
                                  const GameObject* object = owner.GetGameObject();
                                  return owner.Enabled() && object != nullptr && object->ActiveInHierarchy();
                              }};
    return StartRoutine(std::move(routineOwner), std::move(routine));
}

void StopAllRoutines(const Object& owner)
{
    if (FrameLoop* loop = FrameLoop::Current()) {
        loop->Routines().StopAll(owner);
    }
}

} // namespace engine

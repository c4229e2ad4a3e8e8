/*
 * Answers for a routine through a weak reference, so a handle never keeps its record alive.
 */
#include "engine/routine/RoutineHandle.h"

#include "engine/routine/RoutineRecord.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const
{
    const std::shared_ptr<detail::RoutineRecord> record = record_.lock();
    return record && !record->ended;
}

void RoutineHandle::Stop() const
{
    if (const std::shared_ptr<detail::RoutineRecord> record = record_.lock()) {
        // The locked pointer keeps the record alive until the scheduler's Stop returns.
        record->scheduler->Stop(record);
    }
}

} // namespace engine

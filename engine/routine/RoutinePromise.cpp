/*
 * Turns each co_await inside a routine into a call on the scheduler and hands its answer back as
 * the awaiter's ready flag: true goes straight on, false suspends. The record must be attached
 * before the first resume, since every await goes through record_.
 */
#include "engine/routine/RoutinePromise.h"

#include "engine/routine/RoutineRecord.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutinePromise::Awaiter RoutinePromise::await_transform(Wait wait)
{
    return {record_->scheduler->Park(*record_, std::move(wait))};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(Routine&& nested)
{
    return {record_->scheduler->AwaitNested(*record_, std::move(nested))};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(RoutineHandle routine)
{
    return {record_->scheduler->AwaitRoutines(*record_, {routine})};
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitAll all)
{
    return {record_->scheduler->AwaitRoutines(*record_, all.routines)};
}

RoutinePromise::Awaiter RoutinePromise::AwaitOperation(const AsyncOperation& operation)
{
    return {record_->scheduler->AwaitOperation(*record_, operation)};
}

} // namespace engine

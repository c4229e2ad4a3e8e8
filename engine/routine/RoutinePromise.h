#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <type_traits>

#include "engine/core/AsyncOperation.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/routine/WaitAll.h"

namespace engine {

namespace detail {
struct RoutineRecord;
}

// The coroutine promise of Routine. Only the engine's waits can be awaited inside a
// routine; each arms its wait with the scheduler as it is awaited.
class RoutinePromise {
public:
    // Goes on at once when ready; otherwise the scheduler already knows what to wait for.
    struct Awaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    Routine get_return_object() noexcept { return Routine(Routine::Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception_ = std::current_exception(); }

    Awaiter await_transform(Wait wait);
    // Runs the nested routine up to its first wait; it stops with this one.
    Awaiter await_transform(Routine&& nested);
    Awaiter await_transform(RoutineHandle routine);
    Awaiter await_transform(WaitAll all);
    template <class Operation>
        requires std::derived_from<Operation, AsyncOperation>
    Awaiter await_transform(const Operation& operation)
    {
        return AwaitOperation(operation);
    }
    template <class Other>
        requires(!std::derived_from<std::remove_cvref_t<Other>, AsyncOperation>)
    void await_transform(Other&&) = delete;

    void Attach(detail::RoutineRecord* record) { record_ = record; }
    std::exception_ptr EscapedException() const { return exception_; }

private:
    Awaiter AwaitOperation(const AsyncOperation& operation);

    detail::RoutineRecord* record_ = nullptr;
    std::exception_ptr exception_;
};

} // namespace engine

#pragma once

#include <coroutine>
#include <utility>

namespace engine {

class RoutinePromise;

// The return type of a routine: `Routine CoFade() { co_await WaitForSeconds(1); }`.
// Calling the function only builds the routine; nothing runs until it is started on an
// owner or awaited by another routine. A routine never started is discarded unrun.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Frame = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Frame frame) : frame_(frame) {}
    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Discard();
            frame_ = std::exchange(other.frame_, {});
        }
        return *this;
    }
    ~Routine() { Discard(); }

    // Hands the frame over to whoever runs it.
    Frame Release() { return std::exchange(frame_, {}); }

private:
    void Discard()
    {
        if (frame_) {
            std::exchange(frame_, {}).destroy();
        }
    }

    Frame frame_;
};

} // namespace engine

#include "engine/routine/RoutinePromise.h"

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Work that a local platform service owes its caller, run by Step on the main thread once its
// delay of unscaled time has passed. A call is never run inside the Step that scheduled it, so
// every answer comes in a later frame than its question, as with a real service.
class DeferredCalls {
public:
    // With a delay of 0 the call runs at the next Step.
    void After(double seconds, std::function<void()> call);
    void Step(double unscaledDeltaTime);
    void Clear();
    std::size_t Pending() const { return calls_.size(); }

private:
    struct Call {
        double remaining;
        std::function<void()> run;
    };

    std::vector<Call> calls_;
};

} // namespace engine

#include "engine/platform/DeferredCalls.h"

#include <utility>

namespace engine {

namespace {

// Sums of frame times such as 60 x 1/60 fall a hair short of the whole; they count as due.
constexpr double kDueTolerance = 1e-9;

} // namespace

void DeferredCalls::After(double seconds, std::function<void()> call)
{
    calls_.push_back({seconds, std::move(call)});
}

void DeferredCalls::Step(double unscaledDeltaTime)
{
    // Calls scheduled by the ones run here land after `stepped` and wait for the next Step.
    std::vector<Call> due;
    const std::size_t stepped = calls_.size();
    std::vector<Call> kept;
    for (std::size_t i = 0; i < stepped; ++i) {
        Call& call = calls_[i];
        call.remaining -= unscaledDeltaTime;
        (call.remaining <= kDueTolerance ? due : kept).push_back(std::move(call));
    }
    calls_ = std::move(kept);
    for (Call& call : due) {
        call.run();
    }
}

void DeferredCalls::Clear()
{
    calls_.clear();
}

} // namespace engine

#pragma once

#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

// Work done on a later frame: the next Resources::PumpAsync runs it and it is done.
class DeferredOperation final : public AsyncOperation {
public:
    static std::shared_ptr<DeferredOperation> Schedule(std::function<void()> work);
    // Runs, in order, the work of every operation scheduled before the call; work scheduled
    // meanwhile waits for the next call. What the work throws is logged.
    static void RunScheduled();

    explicit DeferredOperation(std::function<void()> work);

    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }

private:
    void Run();

    std::function<void()> work_;
    bool done_ = false;
};

} // namespace engine

#pragma once

#include <string>

#include "engine/platform/CallCounter.h"
#include "engine/platform/DeferredCalls.h"
#include "engine/platform/InAppReviewService.h"

namespace engine {

// The review service where there is no store: each step completes the next frame with the
// error set here, ReviewOperation::kNoError by default.
class LocalInAppReviewService final : public InAppReviewService {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewOperation& request) override;
    void Step(double unscaledDeltaTime) override;

    const CallCounter& Counter() const { return counter_; }

    std::string requestError = ReviewOperation::kNoError;
    std::string launchError = ReviewOperation::kNoError;

private:
    std::shared_ptr<ReviewOperation> CompleteNextFrame(std::string error);

    DeferredCalls deferred_;
    CallCounter counter_;
};

} // namespace engine

/*
 * Hands out review operations that are still pending and completes them from Step, so callers must
 * keep stepping the service.
 */
#include "engine/platform/LocalInAppReviewService.h"

namespace engine {

std::shared_ptr<ReviewOperation> LocalInAppReviewService::RequestReviewFlow()
{
    counter_.Count("RequestReviewFlow");
    return CompleteNextFrame(requestError);
}

std::shared_ptr<ReviewOperation> LocalInAppReviewService::LaunchReviewFlow(const ReviewOperation& /*request*/)
{
    counter_.Count("LaunchReviewFlow");
    return CompleteNextFrame(launchError);
}

void LocalInAppReviewService::Step(double unscaledDeltaTime)
{
    deferred_.Step(unscaledDeltaTime);
}

std::shared_ptr<ReviewOperation> LocalInAppReviewService::CompleteNextFrame(std::string error)
{
    auto operation = std::make_shared<ReviewOperation>();
    // The lambda shares ownership, so the operation survives until completion even if the caller
    // drops it. The error is fixed at the call.
    deferred_.After(0.0, [operation, error = std::move(error)] { operation->Complete(error); });
    return operation;
}

} // namespace engine

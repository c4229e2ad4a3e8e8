#pragma once

#include <memory>

#include "engine/platform/ReviewOperation.h"

namespace engine {

// The store's in-app review: request the flow, then launch it with the request's result.
// Whether a dialog shows is the store's choice and is never told.
class InAppReviewService {
public:
    virtual ~InAppReviewService() = default;

    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewOperation& request) = 0;

    // Once a frame, after input.
    virtual void Step(double /*unscaledDeltaTime*/) {}
};

} // namespace engine

/*
 * Runs the platform's review flow in two awaited steps: first obtain a request, then launch it.
 * The two public routines share one implementation, and RequestReview starts the callback variant
 * on the runner it is given. Errors are only logged.
 */
#include "game/hypercasual/StoreReview.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ReviewOperation.h"
#include "engine/routine/RoutineScheduler.h"

namespace Vornik {

void StoreReview::RequestReview(engine::Behaviour& runner, std::function<void()> onComplete)
{
    engine::StartRoutine(runner, CoRequestReview(std::move(onComplete)));
}

engine::Routine StoreReview::CoRequestReview()
{
    co_await CoRequestReviewImpl();
}

engine::Routine StoreReview::CoRequestReview(std::function<void()> onComplete)
{
    co_await CoRequestReviewImpl();
    // Reached after a failed request too, because the early co_return ends only the inner routine.
    // An empty function is skipped, since calling one would throw.
    if (onComplete) {
        onComplete();
    }
}

engine::Routine StoreReview::CoRequestReviewImpl()
{
    const std::shared_ptr<engine::ReviewOperation> request = engine::PlatformServices::Review().RequestReviewFlow();
    co_await *request;
    engine::Log::Message("CoAndroidReview: RequestReviewFlow()");
    if (request->Error() != engine::ReviewOperation::kNoError) {
        engine::Log::Error("RequestReviewFlow Error: " + request->Error());
        // Without a valid request there is nothing to launch.
        co_return;
    }
    // The launch takes the finished request, so the two steps cannot overlap or swap.
    const std::shared_ptr<engine::ReviewOperation> launch =
        engine::PlatformServices::Review().LaunchReviewFlow(*request);
    engine::Log::Message("CoAndroidReview: LauncheReviewFlow()");
    co_await *launch;
    if (launch->Error() != engine::ReviewOperation::kNoError) {
        engine::Log::Error("LaunchReviewFlow Error: " + launch->Error());
    }
    engine::Log::Message("CoAndroidReview end : " + launch->Error());
}

} // namespace Vornik

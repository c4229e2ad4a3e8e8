/*
 * Checks that both review steps, the request and the launch, stay open until the next Step() and
 * then carry their own result.
 */
#include "engine/platform/LocalInAppReviewService.h"

#include <gtest/gtest.h>

using engine::LocalInAppReviewService;
using engine::ReviewOperation;

TEST(LocalInAppReviewService, EachStepCompletesTheNextFrameWithTheErrorSet)
{
    LocalInAppReviewService service;
    service.launchError = "ErrorUnknown";
    const auto request = service.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    service.Step(0.0);
    ASSERT_TRUE(request->IsDone());
    // The error was set for the launch, so the request must still succeed.
    EXPECT_EQ(ReviewOperation::kNoError, request->Error());

    const auto launch = service.LaunchReviewFlow(*request);
    EXPECT_FALSE(launch->IsDone());
    service.Step(0.0);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(1.0f, launch->Progress());
    EXPECT_EQ("ErrorUnknown", launch->Error());
}

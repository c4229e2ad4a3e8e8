/*
 * Drives the store review routine against a local review service whose errors a test can set. The
 * fixture registers that service, keeps a raw pointer to it and creates a bare Behaviour to pass
 * to the request. A test starts the request, steps frames by hand and then reads the launch count,
 * the logged errors and the number of completions.
 */
#include "game/hypercasual/StoreReview.h"

#include <gtest/gtest.h>

#include "KitTest.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/LocalInAppReviewService.h"

using Vornik::StoreReview;

namespace {

class StoreReviewTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto local = std::make_unique<engine::LocalInAppReviewService>();
        // Taken before the move below, which leaves `local` empty; the pointer is good only while
        // the registered service lives.
        review_ = local.get();
        engine::PlatformServices::SetReview(std::move(local));
        runner_ = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    }

    engine::LocalInAppReviewService* review_ = nullptr;
    engine::Behaviour* runner_ = nullptr;
};

} // namespace

TEST_F(StoreReviewTest, TheFlowIsRequestedThenLaunchedAndCompletes)
{
    int completed = 0;
    StoreReview::RequestReview(*runner_, [&] { ++completed; });
    RunFrame();
    EXPECT_EQ(1, review_->Counter().Calls("LaunchReviewFlow"));
    EXPECT_EQ(0, completed);
    RunFrames(2);
    EXPECT_EQ(1, completed);
}

TEST_F(StoreReviewTest, ARequestErrorSkipsTheLaunchAndStillCompletes)
{
    review_->requestError = "ErrorUnknown";
    engine::test::LogCapture log;
    int completed = 0;
    StoreReview::RequestReview(*runner_, [&] { ++completed; });
    RunFrames(3);
    // A counter rather than a flag, so that a second completion would fail too.
    EXPECT_EQ(1, completed);
    EXPECT_EQ(0, review_->Counter().Calls("LaunchReviewFlow"));
    EXPECT_EQ((std::vector<std::string>{"RequestReviewFlow Error: ErrorUnknown"}), log.errors);
}

TEST_F(StoreReviewTest, ALaunchErrorIsLoggedAndTheRoutineEndsNormally)
{
    review_->launchError = "ErrorUnknown";
    engine::test::LogCapture log;
    int completed = 0;
    StoreReview::RequestReview(*runner_, [&] { ++completed; });
    RunFrames(3);
    EXPECT_EQ(1, completed);
    EXPECT_EQ((std::vector<std::string>{"LaunchReviewFlow Error: ErrorUnknown"}), log.errors);
}

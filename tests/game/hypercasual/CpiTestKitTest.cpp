/*
 * Checks the small test kit: its engagement timer, its creation by the launcher and its link to
 * the attribution wrapper. The launcher makes the kit from a template in its first frame and the
 * kit passes level and engagement calls to the wrapper, which talks to the local attribution
 * service. The text form of the attribution answer is checked too.
 */
#include "game/hypercasual/CpiTestKit.h"

#include <gtest/gtest.h>

#include "KitTest.h"
#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/core/FindObjects.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/LocalAttributionService.h"
#include "engine/time/Time.h"
#include "game/hypercasual/CpiTestKitLauncher.h"

using Vornik::HyperCasual::AttributionWrapper;
using Vornik::HyperCasual::CpiTestKit;
using Vornik::HyperCasual::CpiTestKitLauncher;

namespace {

// Counts the engagement steps, which the product's empty token would keep from the service.
class CountingWrapper : public AttributionWrapper {
public:
    // Storing the frame number rather than a bare count shows when a step came as well as how
    // often.
    void OnUpdateEngagement() override { engagements.push_back(engine::Time::FrameCount()); }
    std::vector<std::int64_t> engagements;
};

class CpiTestKitTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto local = std::make_unique<engine::LocalAttributionService>();
        attribution_ = local.get();
        engine::PlatformServices::SetAttribution(std::move(local));
    }

    // One-second frames are long enough for the kit to count less than their real length, which
    // the engagement test relies on.
    double FrameTime() const override { return 1.0; }

    // A launcher that has started.
    CpiTestKit* Launch()
    {
        engine::GameObject::Create("Launcher")->AddComponent<CpiTestKitLauncher>();
        // The launcher makes the kit when it starts, which takes a frame. Before that the search
        // would find nothing on a first launch.
        RunFrame();
        return engine::FindFirstObjectByType<CpiTestKit>();
    }

    engine::LocalAttributionService* attribution_ = nullptr;
};

} // namespace

TEST_F(CpiTestKitTest, LongFramesCountAsAShortStepSoEngagementComesAfterSixHundredFrames)
{
    engine::GameObject* object = engine::GameObject::Create("Kit");
    auto* wrapper = object->AddComponent<CountingWrapper>();
    auto* kit = object->AddComponent<CpiTestKit>();
    // This kit is not made from the template, so its wrapper is linked by hand before the first
    // frame.
    kit->attributionWrapper = wrapper;
    // 599 frames followed by a single one pin the boundary: nothing yet at 599, the first
    // engagement at exactly 600.
    RunFrames(599);
    EXPECT_TRUE(wrapper->engagements.empty());
    RunFrame();
    EXPECT_EQ((std::vector<std::int64_t>{600}), wrapper->engagements);

    // A second step in the same frame counts nothing.
    for (int frame = 0; frame < 300; ++frame) {
        RunFrame();
        // The frame itself already steps the kit. If this second step counted too, 300 frames
        // would add 600 steps and bring another engagement; counted once, they add only 300.
        kit->ManualUpdate();
    }
    EXPECT_EQ((std::vector<std::int64_t>{600}), wrapper->engagements);
}

TEST_F(CpiTestKitTest, TheLauncherMakesOneKitFromItsTemplateThatStartsItsWrapperOnce)
{
    CpiTestKit* kit = Launch();
    ASSERT_NE(nullptr, kit);
    // The second launcher finds the kit that exists and makes no other, so the same pointer comes
    // back and the search still finds just one.
    EXPECT_EQ(kit, Launch());
    EXPECT_EQ(1u, engine::FindObjectsByType<CpiTestKit>().size());
    EXPECT_EQ("DontDestroyOnLoad", kit->GetGameObject()->GetScene()->Name());

    AttributionWrapper* wrapper = kit->GetAttributionWrapper();
    ASSERT_NE(nullptr, wrapper);
    // The wrapper sits on the parent of the kit's object, not on the kit itself.
    EXPECT_EQ(wrapper, kit->GetTransform()->Parent()->GetGameObject()->GetComponent<AttributionWrapper>());
    kit->OnLevelStart();
    kit->OnLevelEnd(true);
    // Neither the second launcher nor the level calls start the attribution service again.
    EXPECT_EQ(1, attribution_->Counter().Calls("Start"));
    ASSERT_TRUE(attribution_->Config());
    EXPECT_EQ(std::optional<std::string>("p3nm4rr0wk1t"), attribution_->Config()->appToken);
    EXPECT_EQ("production", attribution_->Config()->environment);
    // The product's tokens are empty or none: nothing is tracked.
    EXPECT_EQ(0, attribution_->Counter().Calls("TrackEvent"));

    // The start and the request are answered the next frame; each answer replaces the last.
    EXPECT_FALSE(wrapper->Attribution);
    wrapper->OnAdSdkInitialized();
    RunFrame();
    ASSERT_TRUE(wrapper->Attribution);
    EXPECT_EQ(std::optional<std::string>("Organic"), wrapper->Attribution->Network);
    EXPECT_EQ(std::nullopt, wrapper->Attribution->AdId);
}

TEST_F(CpiTestKitTest, AKitWithoutItsWrapperIsReportedByFileAndFieldAndSendsNothing)
{
    // The fixture folder holds a kit template whose wrapper field is not linked. It has to be in
    // place before the launcher loads the template.
    TemporaryAssetsRoot root(std::filesystem::path(PENMARROW_TESTS_DIR) / "game/hypercasual/fixtures/UnwiredKit");
    engine::test::LogCapture log;
    CpiTestKit* kit = Launch();
    ASSERT_NE(nullptr, kit);
    // Exactly one error is required before log.errors[0] is read, since an empty list has no first
    // entry.
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("Vornik/HyperCasual/Prefabs/CpiKit"));
    EXPECT_NE(std::string::npos, log.errors[0].find("attributionWrapper"));
    EXPECT_EQ(nullptr, kit->GetAttributionWrapper());
    // The kit exists but has no wrapper, so level calls and 100 frames of stepping must cope with
    // null.
    kit->OnLevelEnd(true);
    RunFrames(100);
    EXPECT_EQ(0, attribution_->Counter().Calls("Start"));
}

TEST(AttributionInfo, TheTextFormListsEveryFieldAndAMissingCostAsZero)
{
    AttributionWrapper::AttributionInfo info;
    info.Network = "Organic";
    info.TrackerName = "Organic";
    // Missing texts leave nothing after the colon, whereas a missing cost is written as 0.
    EXPECT_EQ("[AttributeionInfo]\n\tAdId: \n\tNetwork: Organic\n\tAdGroup: \n\tCampaign: \n\tCreative: \n"
              "\tClickLabel: \n\tTrackerName: Organic\n\tTrackerToken: \n\tCostType: \n\tCostAmount: 0\n"
              "\tCostCurrency: \n\tFbInstallReferrer: \n",
              info.ToString());
    // A cost that is set appears without padding zeros, as 1.25.
    info.CostAmount = 1.25;
    EXPECT_NE(std::string::npos, info.ToString().find("\tCostAmount: 1.25\n"));
}

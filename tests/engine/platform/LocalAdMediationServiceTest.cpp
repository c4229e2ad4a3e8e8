/*
 * Drives an ad mediation service in quarter-second frames and checks what it reports, in which
 * frame and in which order. SetUp subscribes a recorder to the callbacks of the three ad kinds,
 * and each reported event becomes a short text in a shared journal. Tests act on the service
 * between frames, then compare the journal of the next frame with the texts they expect. Input
 * begins its frame before the service steps, so a scripted touch is there for the service to take
 * in that same frame. Loads, failures and the end of a display arrive through later steps, which
 * is why most checks count frames.
 */
#include "engine/platform/LocalAdMediationService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"

using engine::AdInfo;
using engine::AdKind;
using engine::Input;
using engine::LocalAdMediationService;

namespace {

// A quarter is exact in binary, so sums of frames carry no rounding error: four frames are exactly
// 1.0 second and eight exactly 2.0.
constexpr double kFrame = 0.25;

// Drives the service as the application does: input, then the service, once a frame.
class LocalAdMediationServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        Input::Reset();
        // The device description is shared by the whole process, so it is copied here and put back
        // in TearDown.
        savedDevice_ = engine::DeviceInfo::Current();
        // Size and density together fix the banner geometry: at 320 dpi a strip of 50 units is 100
        // pixels high on a screen 400 wide.
        engine::DeviceInfo::Current().SetScreenSize(400, 800);
        engine::DeviceInfo::Current().SetDpi(320);
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            Record(kind);
        }
    }
    void TearDown() override
    {
        // The callbacks hold a pointer to this fixture and write to journal_, so the service is
        // destroyed first, while the journal still exists.
        service_.reset();
        engine::Lifecycle::EndOfFrame();
        Input::Reset();
        engine::DeviceInfo::Current() = savedDevice_;
    }

    // Subscribes one recorder per event of the kind. An entry reads "Kind.event", with " paid"
    // added when the info carries revenue, for example "Banner.revenuePaid paid".
    void Record(AdKind kind)
    {
        const std::string name = engine::AdKindName(kind);
        engine::AdCallbacks& callbacks = service_->Callbacks(kind);
        // The name is captured by value because the callbacks outlive this call. The event text
        // may stay a bare pointer, since the callers below pass string literals.
        const auto note = [this, name](const char* what) {
            return [this, name, what](const AdInfo& info) {
                journal_.push_back(name + "." + what + (info.revenue > 0 ? " paid" : ""));
            };
        };
        callbacks.onLoaded.Subscribe(note("loaded"));
        callbacks.onLoadFailed.Subscribe(note("loadFailed"));
        callbacks.onDisplayFailed.Subscribe(note("displayFailed"));
        callbacks.onHidden.Subscribe(note("hidden"));
        callbacks.onClicked.Subscribe(note("clicked"));
        callbacks.onRevenuePaid.Subscribe(note("revenuePaid"));
        callbacks.onRewardReceived.Subscribe(note("rewardReceived"));
    }

    // One frame; returns what the service reported in it.
    std::vector<std::string> Frame()
    {
        // Clearing first means the result holds this frame's events alone. Anything reported
        // between frames is dropped here, so a test that cares about it must read journal_ before
        // calling Frame().
        journal_.clear();
        // The counter is raised before use, so the first frame is number 1 and frame_ names the
        // last frame run.
        Input::BeginFrame(++frame_, static_cast<float>(kFrame));
        service_->Step(kFrame);
        return journal_;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    void Press(engine::Vector2 position)
    {
        // The touch begins in the next Frame() and ends in the one after. A test that presses
        // again runs one more Frame() in between, so that the first touch is over.
        engine::ScriptedInput script;
        script.Add(frame_ + 1, 1, engine::TouchPhase::Began, position);
        script.Add(frame_ + 2, 1, engine::TouchPhase::Ended, position);
        Input::SetScript(script);
    }

    void LoadAndWait(AdKind kind)
    {
        service_->Load(kind, "unit");
        // Four frames are 1.0 second, by which time a load has been answered. The assertion below
        // leaves just this helper, not the calling test.
        Frames(4);
        ASSERT_TRUE(service_->IsReady(kind, "unit"));
    }

    using Journal = std::vector<std::string>;

    std::unique_ptr<LocalAdMediationService> service_ = std::make_unique<LocalAdMediationService>();
    Journal journal_;
    std::int64_t frame_ = 0;
    engine::DeviceInfo savedDevice_;
};

} // namespace

TEST_F(LocalAdMediationServiceTest, LoadsAnswerAfterTheirDelayAndNeverInsideTheCall)
{
    service_->Settings(AdKind::Rewarded).fill = false;
    service_->Load(AdKind::Interstitial, "unit");
    service_->Load(AdKind::Rewarded, "unit");
    // The journal is read directly, as Frame() would clear it and hide an answer given inside
    // Load().
    EXPECT_TRUE(journal_.empty());
    // At 0.75 seconds nothing has arrived; the fourth frame reaches 1.0 and brings both answers,
    // in the order of the requests.
    Frames(3);
    EXPECT_FALSE(service_->IsReady(AdKind::Interstitial, "unit"));
    EXPECT_EQ((Journal{"Interstitial.loaded", "Rewarded.loadFailed"}), Frame());
    EXPECT_TRUE(service_->IsReady(AdKind::Interstitial, "unit"));
    EXPECT_FALSE(service_->IsReady(AdKind::Rewarded, "unit"));
    EXPECT_EQ(1, service_->Counter().Calls("LoadInterstitial"));
}

TEST_F(LocalAdMediationServiceTest, ARewardedShowPaysAtOnceThenRewardsAndHidesTogetherAtItsEnd)
{
    // Equal bounds leave one possible duration, 2.0 seconds, which is eight frames: one that pays,
    // six silent ones, and the one that rewards and hides.
    service_->Settings(AdKind::Rewarded).displayMinSeconds = 2.0;
    service_->Settings(AdKind::Rewarded).displayMaxSeconds = 2.0;
    LoadAndWait(AdKind::Rewarded);
    service_->Show(AdKind::Rewarded, "unit", "shop", "");
    EXPECT_TRUE(service_->PlaceholderOpen());
    // Showing uses up the loaded advertisement, so another show needs another load.
    EXPECT_FALSE(service_->IsReady(AdKind::Rewarded, "unit"));
    EXPECT_EQ((Journal{"Rewarded.revenuePaid paid"}), Frame());
    EXPECT_TRUE(Input::System().IsBlanked());
    Frames(6);
    EXPECT_TRUE(service_->PlaceholderOpen());
    // The reward must come before the hide, and the order in the journal checks that.
    EXPECT_EQ((Journal{"Rewarded.rewardReceived", "Rewarded.hidden"}), Frame());
    EXPECT_FALSE(service_->ShowingFullScreen());
    EXPECT_FALSE(Input::System().IsBlanked());
    EXPECT_EQ(nullptr, engine::FindFirstObjectByType<engine::Canvas>());
}

TEST_F(LocalAdMediationServiceTest, FailuresAreReportedAsDisplayFailedInTheNextFrame)
{
    struct Case {
        const char* name;
        bool load;
        bool displayFails;
    };
    // The first case fails for want of a load, with displayFails off; the second has a loaded
    // advertisement and fails by the setting. Both must look the same to the game.
    for (const Case& c : {Case{"nothing loaded", false, false}, Case{"display failure", true, true}}) {
        SCOPED_TRACE(c.name);
        service_->Settings(AdKind::Interstitial).displayFails = c.displayFails;
        if (c.load) {
            LoadAndWait(AdKind::Interstitial);
        }
        service_->Show(AdKind::Interstitial, "unit", "", "");
        EXPECT_FALSE(service_->ShowingFullScreen());
        EXPECT_EQ((Journal{"Interstitial.displayFailed"}), Frame());
        // A failed display uses up the loaded advertisement as well.
        EXPECT_FALSE(service_->IsReady(AdKind::Interstitial, "unit"));
    }
}

TEST_F(LocalAdMediationServiceTest, APressOnThePlaceholderIsAClickTheGameNeverSees)
{
    LoadAndWait(AdKind::Interstitial);
    service_->Show(AdKind::Interstitial, "unit", "", "");
    // Runs off whatever the first frame after Show reports, so the next journal can hold the click
    // alone.
    Frame();
    Press({200, 400});
    EXPECT_EQ((Journal{"Interstitial.clicked"}), Frame());
    // The touch began in this very frame, yet the game side counts none, because the service has
    // blanked the input.
    EXPECT_EQ(0, Input::TouchCount());
}

TEST_F(LocalAdMediationServiceTest, AStuckAdvertisementClosesItsPlaceholderButNeverReportsHidden)
{
    auto& settings = service_->Settings(AdKind::Interstitial);
    settings.stuck = true;
    settings.displayMinSeconds = settings.displayMaxSeconds = 1.0;
    LoadAndWait(AdKind::Interstitial);
    service_->Show(AdKind::Interstitial, "unit", "", "");
    // Four frames reach the 1.0 second duration: the placeholder closes and input returns, but the
    // service still counts as showing full screen.
    Frames(4);
    EXPECT_FALSE(service_->PlaceholderOpen());
    EXPECT_TRUE(service_->ShowingFullScreen());
    EXPECT_FALSE(Input::System().IsBlanked());
    // Ten more seconds of frames, long enough to tell a hide that is late from one that never
    // comes.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(Frame().empty());
    }

    // The next advertisement can still be shown.
    LoadAndWait(AdKind::Interstitial);
    // A show is accepted again although the stuck one never reported its end.
    service_->Show(AdKind::Interstitial, "unit", "", "");
    EXPECT_TRUE(service_->PlaceholderOpen());
}

TEST_F(LocalAdMediationServiceTest, TheBannerIsABottomStripThatShowsWhenAskedAndReportsPressesOnIt)
{
    service_->CreateBanner("banner");
    service_->SetBannerBackgroundColor("banner", engine::Color(0.75f, 0.75f, 0.75f, 0.75f));
    const engine::Rect layout = service_->BannerLayout("banner");
    EXPECT_EQ(engine::Rect(0, 0, 400, 100), layout); // 50 x 320 / 160 pixels high
    EXPECT_FALSE(service_->BannerVisible("banner"));
    // An unknown banner id yields an empty rectangle rather than an error.
    EXPECT_EQ(engine::Rect(), service_->BannerLayout("other"));
    // No Load() was called: creating the banner starts its load, which takes the same four frames.
    Frames(3);
    EXPECT_EQ((Journal{"Banner.loaded"}), Frame());

    service_->ShowBanner("banner");
    EXPECT_TRUE(service_->BannerVisible("banner"));
    EXPECT_EQ((Journal{"Banner.revenuePaid paid"}), Frame());
    // The strip covers y from 0 to 100, measured from the bottom, so 150 lies above it and 99
    // further down lies just inside.
    Press({200, 150});
    EXPECT_TRUE(Frame().empty());
    Frame();
    Press({10, 99});
    EXPECT_EQ((Journal{"Banner.clicked"}), Frame());

    service_->HideBanner("banner");
    EXPECT_FALSE(service_->BannerVisible("banner"));
    Frame();
    // The point lies inside the strip's layout, but a hidden banner takes no presses.
    Press({10, 50});
    EXPECT_TRUE(Frame().empty());
}

TEST_F(LocalAdMediationServiceTest, InitialisationFinishesNextFrameOrAsScripted)
{
    service_->Initialize();
    EXPECT_FALSE(service_->IsInitialized());
    Frame();
    EXPECT_TRUE(service_->IsInitialized());

    // Separate services are needed here, as service_ has already finished its initialisation.
    LocalAdMediationService never;
    never.initializeNeverFinishes = true;
    never.Initialize();
    never.Step(100.0);
    EXPECT_FALSE(never.IsInitialized());

    LocalAdMediationService failing;
    failing.initializeThrows = true;
    EXPECT_THROW(failing.Initialize(), std::runtime_error);
}

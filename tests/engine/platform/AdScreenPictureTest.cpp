/*
 * Renders the local advertisement service's banner and full-screen placeholder over a small lit
 * scene and compares each with a stored reference picture. The fixture fixes the screen size, DPI,
 * camera and light. A test then puts the service into the wanted state, and RenderUi brings the
 * interface up to date before drawing.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFrame.h"

namespace engine::test {
namespace {

constexpr PixelSize kScreen{240, 400};

// The local advertisements as the player sees them, over a lit scene.
class AdScreenPicture : public PipelineTest {
protected:
    AdScreenPicture() : PipelineTest(kScreen) {}

    void SetUp() override
    {
        // DeviceInfo::Current is shared by the whole process, so a copy is kept here and written
        // back in TearDown.
        savedDevice_ = DeviceInfo::Current();
        DeviceInfo::Current().SetScreenSize(kScreen.width, kScreen.height);
        DeviceInfo::Current().SetDpi(DeviceInfo::DefaultDpi);
        AddSun({50, -30, 0});
        AddCameraLookingAt("Camera", {0, 1.5f, -4}, Vector3::zero);
        AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {0.95f, 0.55f, 0.2f}),
                      std::make_shared<Material>("Voxel/Lit"), Vector3::zero, Quaternion::Euler(0, 30, 0));
    }
    void TearDown() override
    {
        // The service goes first, while the input and device state it was used with are still in
        // place.
        ads_.reset();
        Input::Reset();
        DeviceInfo::Current() = savedDevice_;
        PipelineTest::TearDown();
    }

    Image RenderUi()
    {
        // The frame step and canvas update come before the render, so that changes made by the
        // test are in the picture.
        UIFrame::Step();
        Canvas::ForceUpdateCanvases();
        return Render();
    }

    std::unique_ptr<LocalAdMediationService> ads_ = std::make_unique<LocalAdMediationService>();
    DeviceInfo savedDevice_;
};

TEST_F(AdScreenPicture, TheBannerIsAStripAcrossTheBottomInItsColour)
{
    ads_->CreateBanner("banner");
    ads_->SetBannerBackgroundColor("banner", Color(0.75f, 0.75f, 0.75f, 0.75f));
    ads_->ShowBanner("banner");
    EXPECT_TRUE(MatchesReferencePicture(RenderUi(), "AdBannerOverScene"));
}

TEST_F(AdScreenPicture, AFullScreenAdvertisementCoversEverythingWithItsKindAndCountdown)
{
    ads_->CreateBanner("banner");
    ads_->ShowBanner("banner");
    ads_->Settings(AdKind::Rewarded).loadDelay = 0.0;
    // Equal minimum and maximum leave one possible display time, so the countdown is the same in
    // every run.
    ads_->Settings(AdKind::Rewarded).displayMinSeconds = ads_->Settings(AdKind::Rewarded).displayMaxSeconds = 3.0;
    ads_->Load(AdKind::Rewarded, "reward");
    // With no load delay, a step of zero seconds is enough to finish the load before Show.
    ads_->Step(0.0);
    ads_->Show(AdKind::Rewarded, "reward", "", "");
    EXPECT_TRUE(MatchesReferencePicture(RenderUi(), "AdPlaceholderOverScene"));
}

} // namespace
} // namespace engine::test

/*
 * Checks how FpsView averages frame times and writes them to a DebugText on the same object. The
 * tests step frames of 0.5 s from an average of zero, so the expected figures can be worked out by
 * hand, once with the view shown and once with it hidden.
 */
#include "game/hypercasual/FpsView.h"

#include <gtest/gtest.h>

#include "KitTest.h"
#include "engine/core/RectTransform.h"
#include "game/hypercasual/DebugText.h"
#include "game/hypercasual/SystemService.h"

using Vornik::HyperCasual::DebugText;
using Vornik::HyperCasual::FpsView;
using Vornik::HyperCasual::SystemService;

namespace {

class FpsViewTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        engine::DeviceInfo::Current().SetScreenSize(720, 1280);
        engine::GameObject* object = engine::GameObject::CreateUI("FpsView", nullptr);
        text_ = object->AddComponent<DebugText>();
        text_->SetEnabled(false);
        view_ = object->AddComponent<FpsView>();
        view_->text = text_;
        hub_ = engine::GameObject::Create("Hub")->AddComponent<SystemService>();
    }

    DebugText* text_ = nullptr;
    FpsView* view_ = nullptr;
    SystemService* hub_ = nullptr;
};

} // namespace

// Frames of 0.5 s: the average moves a twentieth of the way, the spike measure by the eighth power.
TEST_F(FpsViewTest, ShownItWritesTheRatesScreenAndQualityEveryFrame)
{
    view_->Show(*hub_);
    EXPECT_TRUE(view_->Visible());
    RunFrame();
    // From zero, a twentieth of 0.5 is 0.025 s, which prints as 1 / 0.025 = 40.0.
    EXPECT_FLOAT_EQ(0.025f, view_->FrameTime());
    // The spike figure averages eighth powers: the eighth root of 0.5^8 / 20 is about 0.344 s, or
    // 2.9 a second.
    EXPECT_EQ("AVG: 40.0\nSPK: 2.9\n720x1280(0)\nadT: 0.0\naa0 cs0", text_->Text());
    RunFrame();
    // 0.025 + (0.5 - 0.025) / 20 = 0.04875 s, or 20.5 a second.
    EXPECT_FLOAT_EQ(0.04875f, view_->FrameTime());
    EXPECT_EQ("AVG: 20.5\n", text_->Text().substr(0, 10));
}

TEST_F(FpsViewTest, HiddenItKeepsAveragingButLeavesTheTextAlone)
{
    RunFrame();
    EXPECT_FALSE(view_->Visible());
    EXPECT_FLOAT_EQ(0.025f, view_->FrameTime());
    EXPECT_EQ("", text_->Text());
    view_->Show(*hub_);
    view_->Hide();
    EXPECT_FALSE(text_->Enabled());
}

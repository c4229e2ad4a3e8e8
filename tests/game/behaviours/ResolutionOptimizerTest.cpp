/*
 * Checks how the optimizer picks a render scale from the screen's density and then trades density
 * and anti-aliasing against the frame rate. The fixture fakes the screen and the wall clock and
 * collects log lines, so averages and messages can be compared exactly. Density must be set before
 * an optimizer is created, because the starting scale is derived from it. Later changes come
 * through direct calls or through level start, end and fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/LocalClock.h"
#include "game/behaviours/FrameStepping.h"
#include "game/behaviours/ResolutionOptimizer.h"
#include "game/utilities/LoggerProxy.h"

using Utilities::ResolutionOptimizer;

namespace {

// A 1080 x 2340 phone; the clock starts at a fixed moment and runs with the frames.
class ResolutionOptimizerTest : public behaviours_test::FrameStepping {
protected:
    void SetUp() override
    {
        FrameStepping::SetUp();
        engine::DeviceInfo::Current().SetScreenSize(1080, 2340);
        engine::LocalClock::UseStartMoment(engine::DateTime::FromCivil(2026, 1, 1));
        // The sink captures this fixture, so TearDown has to clear it before the fixture is gone.
        // The text is copied because a view need not outlive the call.
        Utilities::LoggerProxy::TestSink = [this](engine::LogType, std::string_view text) {
            lines_.emplace_back(text);
        };
    }

    void TearDown() override
    {
        Utilities::LoggerProxy::TestSink = {};
        engine::LocalClock::UseSystemClock();
        engine::DeviceInfo::Current().SetScreenSize(saved_.ScreenWidth(), saved_.ScreenHeight());
        engine::DeviceInfo::Current().SetDpi(saved_.Dpi());
        FrameStepping::TearDown();
    }

    ResolutionOptimizer* AddOptimizer(float dpi, int msaa = 1)
    {
        engine::DeviceInfo::Current().SetDpi(dpi);
        auto* optimizer = engine::GameObject::Create("Resolution")->AddComponent<ResolutionOptimizer>();
        engine::FieldList(*optimizer).Get<int>("_msaa") = msaa;
        return optimizer;
    }

    // Matches a whole line, so the number formatting counts as well.
    bool Logged(const std::string& text) const
    {
        return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
    }

    // Copied while the fixture is constructed, before SetUp changes the screen, so TearDown can
    // restore the real values.
    const engine::DeviceInfo saved_ = engine::DeviceInfo::Current();
    std::vector<std::string> lines_;
};

} // namespace

TEST_F(ResolutionOptimizerTest, StartsAtTheDefaultDensityUnlessTheShortSideWouldFallBelowTheMinimum)
{
    const ResolutionOptimizer* at450 = AddOptimizer(450);
    EXPECT_NEAR(250.0f / 450.0f, at450->RenderScale(), 1e-5f);
    EXPECT_NEAR(250.0f, at450->TargetDpi(), 1e-3f);

    // At 600 dpi the default of 250 would shrink the short side to 1080 * 250 / 600 = 450, below
    // the minimum of 480. The scale becomes 480 / 1080 instead, which is 266.667 dpi. At 450 dpi
    // the side is 600 and the default stands.
    const ResolutionOptimizer* at600 = AddOptimizer(600);
    EXPECT_NEAR(480.0f / 1080.0f, at600->RenderScale(), 1e-5f);
    EXPECT_NEAR(266.667f, at600->TargetDpi(), 1e-3f);

    ResolutionOptimizer* at200 = AddOptimizer(200);
    EXPECT_FLOAT_EQ(1.0f, at200->RenderScale()) << "never above the screen";
    EXPECT_FLOAT_EQ(200.0f, at200->UpdateResolution(400, 1));
}

TEST_F(ResolutionOptimizerTest, EachStepChangesOneOfDensityAndAntiAliasingByTheFrameRate)
{
    struct Case {
        float avgFrameTime;
        int msaa;
        float screenDpi;
        float dpi;
        int expectedMsaa;
    };
    // Density moves by 25 from its start of 250, and samples double or halve. A screen of 200 dpi
    // starts at its own density and has no room to go up.
    const Case cases[] = {
        {16, 1, 450, 275, 1},   // 62.5 fps below the screen's density: denser
        {16, 1, 200, 200, 2},   // at the screen's density: more samples
        {16, 4, 200, 200, 4},   // nothing left to raise
        {25, 4, 450, 250, 2},   // 40 fps: fewer samples first
        {25, 1, 450, 250, 1},   // 40 fps without samples to drop: as it is
        {50, 1, 450, 225, 1},   // 20 fps: coarser
        {50, 2, 450, 250, 1},   // 20 fps with samples: those go first
    };
    for (const Case& c : cases) {
        // A new optimizer for each case, since a call changes the state that the next would start
        // from.
        ResolutionOptimizer* optimizer = AddOptimizer(c.screenDpi, c.msaa);
        optimizer->TryChangeResolution(c.avgFrameTime);
        EXPECT_NEAR(c.dpi, optimizer->TargetDpi(), 1e-3f) << c.avgFrameTime << " ms, msaa " << c.msaa;
        EXPECT_EQ(c.expectedMsaa, optimizer->Msaa()) << c.avgFrameTime << " ms, msaa " << c.msaa;
    }
    // The first figure is the frame rate, 1000 / 16.
    EXPECT_TRUE(Logged("TryChangeReso: 62.50 dpi: 250.00 -> 275.00 msaa: 1 -> 1"));
}

TEST_F(ResolutionOptimizerTest, ALevelEndAdaptsToItsAverageFrameTimeOnTheWallClock)
{
    ResolutionOptimizer* optimizer = AddOptimizer(450, 4);
    optimizer->OnLevelStart();
    // Ten frames take 0.2 seconds, so the average is 20 ms or 50 fps, which halves the samples
    // from 4 to 2.
    RunFrames(10);

    optimizer->OnLevelEnd();

    EXPECT_TRUE(Logged("LevelEnd: t=0.200 avgFrameTime=20.00"));
    EXPECT_EQ(2, optimizer->Msaa()) << "50 fps";
    optimizer->OnLevelStart();
    RunFrames(2);
    // A failed level adapts in the same way, from 2 samples to 1.
    optimizer->OnLevelFail();
    EXPECT_TRUE(Logged("LevelFail: t=0.040 avgFrameTime=20.00"));
    EXPECT_EQ(1, optimizer->Msaa());
}

TEST_F(ResolutionOptimizerTest, ALevelThatEndsWithoutAFrameChangesNothing)
{
    ResolutionOptimizer* optimizer = AddOptimizer(450, 4);
    // Puts a frame before the level starts, so a count that didn't begin at OnLevelStart would
    // show.
    RunFrame();
    optimizer->OnLevelStart();

    // Without a frame since the start there is no average to act on; neither call may change
    // anything.
    optimizer->OnLevelEnd();
    optimizer->OnLevelFail();

    EXPECT_EQ(4, optimizer->Msaa());
    EXPECT_NEAR(250.0f, optimizer->TargetDpi(), 1e-3f);
}

/*
 * Drives the frame rate counter through a hand-run frame loop and checks the number it reports.
 * The counter averages the rates of single frames over half a second of scaled time and holds that
 * result until the next interval ends. Frame lengths are chosen so that the closing frame is known
 * exactly, and the tests look at the value one frame before it and again on it.
 */
#include "game/utilities/FPSCounter.h"

#include <gtest/gtest.h>

#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using engine::Time;
using Utilities::FPSCounter;

namespace {

class FPSCounterTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        counter = NewCounter();
    }

    static FPSCounter* NewCounter() { return engine::GameObject::Create("Counter")->AddComponent<FPSCounter>(); }

    // Frame times are powers of two, so the sums are exact.
    void RunFrames(int count, double frameTime)
    {
        for (int i = 0; i < count; ++i) {
            realTime += frameTime;
            loop.RunFrame(frameTime, realTime);
        }
    }

    engine::FrameLoop loop;
    FPSCounter* counter = nullptr;
    double realTime = 0.0;
};

} // namespace

TEST_F(FPSCounterTest, ReportsTheMeanOfThePerFrameRatesOnceEachIntervalHasPassed)
{
    RunFrames(16, 1.0 / 64.0);
    RunFrames(7, 1.0 / 32.0);
    // 16/64 + 7/32 is 0.46875 s, so the first interval is still open and the counter reads its
    // initial 0.
    EXPECT_EQ(0, counter->FPS());
    RunFrames(1, 1.0 / 32.0);
    // (16 * 64 + 8 * 32) / 24, not the 48 frames a second of the interval.
    EXPECT_EQ(53, counter->FPS());
    RunFrames(15, 1.0 / 32.0);
    EXPECT_EQ(53, counter->FPS());
    RunFrames(1, 1.0 / 32.0);
    EXPECT_EQ(32, counter->FPS());
}

TEST_F(FPSCounterTest, ReportsTheRealFrameRateAtAnyTimeScale)
{
    // The interval is scaled time: 0.5 s of it takes 64 frames at half speed.
    const struct {
        float timeScale;
        int framesPerInterval;
    } cases[] = {{1.0f, 32}, {0.5f, 64}, {2.0f, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        // The old counter would still report 64 from the previous case, so each case needs a new
        // one that starts at 0.
        engine::DestroyImmediate(counter->GetGameObject());
        counter = NewCounter();
        Time::SetTimeScale(c.timeScale);
        RunFrames(c.framesPerInterval - 1, 1.0 / 64.0);
        EXPECT_EQ(0, counter->FPS());
        RunFrames(1, 1.0 / 64.0);
        EXPECT_EQ(64, counter->FPS());
    }
}

TEST_F(FPSCounterTest, FramesWithoutScaledTimeAreNotCounted)
{
    RunFrames(16, 1.0 / 64.0);
    Time::SetTimeScale(0.0f);
    RunFrames(10, 1.0 / 64.0);
    Time::SetTimeScale(1.0f);
    RunFrames(15, 1.0 / 64.0);
    EXPECT_EQ(0, counter->FPS());
    // The 32nd counted frame completes 0.5 s. Had the ten stopped frames entered the mean as
    // zeros, it would be 2048 / 42, about 48.
    RunFrames(1, 1.0 / 64.0);
    EXPECT_EQ(64, counter->FPS());
}

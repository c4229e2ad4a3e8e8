#include "game/behaviours/GlobalHitStopperObj.h"

#include <gtest/gtest.h>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Time;
using Game::GlobalHitStopperObj;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A real frame loop of 1/60 s frames and 0.02 s physics steps; the stopper is stepped once a
// frame, as the level does.
class HitStopTest : public scene_test::SceneTest {
protected:
    void TearDown() override
    {
        Time::SetTimeScale(1);
        SceneTest::TearDown();
    }

    void RunFrame()
    {
        ++frame_;
        loop_.RunFrame(kFrame, kFrame * frame_);
        stopper->ManualFixedUpdate();
    }

    struct Restore {
        double realSeconds = 0.0;
        // Physics time since the start, at the last frame of the stop and at the restoring one.
        float lastStopped = 0.0f;
        float restored = 0.0f;
    };

    // Runs frames until the time scale is back to 1; the scale stays at `scale` until then.
    Restore RunUntilRestored(float scale, int limit = 600)
    {
        const float start = Time::PhysicsTime();
        const int first = frame_;
        Restore restore;
        while (frame_ - first < limit) {
            restore.lastStopped = restore.restored;
            RunFrame();
            restore.restored = Time::PhysicsTime() - start;
            if (Time::TimeScale() == 1.0f) {
                break;
            }
            EXPECT_FLOAT_EQ(scale, Time::TimeScale());
        }
        restore.realSeconds = (frame_ - first) * kFrame;
        return restore;
    }

    // The stop ends at the first frame after the physics clock passed its scaled length (a
    // length landing on a step counts as passed only at the next step: the timer compares
    // the float product with the float clock).
    static void ExpectEndedAfter(const Restore& restore, float scaledLength)
    {
        EXPECT_LE(restore.lastStopped, scaledLength + 1e-6f);
        EXPECT_GE(restore.restored, scaledLength - 1e-6f);
    }

    engine::FrameLoop loop_;
    GlobalHitStopperObj* stopper = GameObject::Create("Stopper")->AddComponent<GlobalHitStopperObj>();

private:
    int frame_ = 0;
};

} // namespace

TEST_F(HitStopTest, SlowsTimeForItsRealDelayAndRestoresOne)
{
    RunFrame();
    EXPECT_FLOAT_EQ(0.04f, stopper->HitStopTotalTime());
    stopper->StartDelay();
    EXPECT_FLOAT_EQ(0.2f, Time::TimeScale());
    const Restore restore = RunUntilRestored(0.2f);
    ExpectEndedAfter(restore, 0.04f);
    // Physics steps of 0.02 s come every 0.1 real s at this scale.
    EXPECT_NEAR(0.2, restore.realSeconds, 0.1 + kFrame);
    EXPECT_FALSE(stopper->IsStopping());
}

TEST_F(HitStopTest, SecondStartRestartsTheFullLength)
{
    RunFrame();
    Time::SetTimeScale(0.5f);
    stopper->StartDelay();
    for (int i = 0; i < 6; ++i) {
        RunFrame();
    }
    stopper->StartDelay();
    EXPECT_FLOAT_EQ(0.2f, Time::TimeScale());
    ExpectEndedAfter(RunUntilRestored(0.2f), 0.04f);
    EXPECT_EQ(1.0f, Time::TimeScale()) << "a new stop always restores 1";
}

TEST_F(HitStopTest, StopDelayRestoresAtOnceAndDoesNothingWhenIdle)
{
    RunFrame();
    Time::SetTimeScale(0.7f);
    stopper->StopDelay();
    EXPECT_FLOAT_EQ(0.7f, Time::TimeScale()) << "idle: nothing";
    stopper->StartDelay();
    RunFrame();
    stopper->StopDelay();
    EXPECT_EQ(1.0f, Time::TimeScale());
    Time::SetTimeScale(0.3f);
    RunFrame();
    EXPECT_FLOAT_EQ(0.3f, Time::TimeScale()) << "a stopped timer no longer restores";
}

TEST_F(HitStopTest, TableOverrideLastsItsScaledTimeAtItsScale)
{
    RunFrame();
    stopper->SetRealDelayTime(0.15f);
    stopper->SetDelayTimeScale(0.1f);
    EXPECT_FLOAT_EQ(0.015f, stopper->HitStopTotalTime());
    stopper->StartDelay();
    EXPECT_FLOAT_EQ(0.1f, Time::TimeScale());
    ExpectEndedAfter(RunUntilRestored(0.1f), 0.015f);
}

TEST_F(HitStopTest, SwitchedOffIgnoresStartButStillStops)
{
    RunFrame();
    engine::FieldList(*stopper).Get<bool>("_enabledHitStop") = false;
    stopper->StartDelay();
    EXPECT_EQ(1.0f, Time::TimeScale());
    EXPECT_FALSE(stopper->IsStopping());
}

/*
 * Checks three classes that move a current value toward a target by a fraction of the remaining
 * gap, for a number, a 2D vector and a 3D vector. Physics steps apply the fraction as it is, while
 * frame steps multiply it by the scaled frame time, so the tests run a frame first to set that
 * time. Only the 3D form holds the fraction at one; the others can shoot past the target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/MathExpect.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/utilities/TargetValueChaserV1.h"
#include "game/utilities/TargetValueChaserV2.h"
#include "game/utilities/TargetValueChaserV3.h"

using engine::Time;
using engine::Vector2;
using engine::Vector3;
using Utilities::TargetValueChaserV1;
using Utilities::TargetValueChaserV2;
using Utilities::TargetValueChaserV3;

namespace {

class TargetValueChaserTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;

    // One frame whose scaled delta is dt.
    void Frame(double dt)
    {
        // Lets frames of up to a second through at full length, which the 0.2 s frame needs.
        Time::SetMaximumFrameStep(1.0f);
        // The second argument is dt times the number of the coming frame, so it keeps growing
        // while a test uses a single dt.
        loop.RunFrame(dt, dt * static_cast<double>(Time::FrameCount() + 1));
    }
};

} // namespace

TEST_F(TargetValueChaserTest, PhysicsStepsMoveByTheFractionWithNoTimeFactor)
{
    // The arguments are target, fraction and start. Each step halves the gap to 1: 0, 0.5, 0.75,
    // 0.875.
    TargetValueChaserV1 chaser(1.0f, 0.5f, 0.0f);
    std::vector<float> values;
    for (int i = 0; i < 3; ++i) {
        chaser.ManualFixedUpdate();
        values.push_back(chaser.GetCurrentValue());
    }
    EXPECT_EQ((std::vector<float>{0.5f, 0.75f, 0.875f}), values);

    TargetValueChaserV3 vector({2, -2, 4}, 0.5f, Vector3::zero);
    vector.ManualFixedUpdate();
    EXPECT_TRUE(Vector3(1, -1, 2).Equals(vector.GetCurrentValue()));
}

TEST_F(TargetValueChaserTest, LongFrameOvershootsExceptForThe3DChaser)
{
    Frame(0.2);
    ASSERT_FLOAT_EQ(0.2f, Time::DeltaTime());
    TargetValueChaserV1 number(1.0f, 10.0f, 0.0f);
    TargetValueChaserV2 planar({1, -1}, 10.0f, Vector2::zero);
    TargetValueChaserV3 spatial({1, -1, 3}, 10.0f, Vector3::zero);
    number.ManualUpdate();
    planar.ManualUpdate();
    spatial.ManualUpdate();
    // The fraction is 10 * 0.2 = 2, so the number goes from 0 by twice the gap of 1. The 3D chaser
    // limits the fraction to 1 and lands on its target.
    EXPECT_FLOAT_EQ(2.0f, number.GetCurrentValue());
    EXPECT_FLOAT_EQ(2.0f, planar.GetCurrentValue().x);
    EXPECT_FLOAT_EQ(-2.0f, planar.GetCurrentValue().y);
    EXPECT_TRUE(Vector3(1, -1, 3).Equals(spatial.GetCurrentValue()));

    // Beyond a fraction of 2 per frame the number moves away from its target: 1 off, then 2.
    number.SetDeltaMultiplier(15.0f);
    // The fraction is now 15 * 0.2 = 3: 2 + (1 - 2) * 3 = -1.
    number.ManualUpdate();
    EXPECT_FLOAT_EQ(-1.0f, number.GetCurrentValue());
}

TEST_F(TargetValueChaserTest, FrameStepsStandStillAtTimeScaleZero)
{
    // Must be set before the frame runs, since the frame works out the scaled delta, here zero.
    Time::SetTimeScale(0.0f);
    Frame(0.1);
    TargetValueChaserV1 number(1.0f, 1.0f, 0.0f);
    TargetValueChaserV3 spatial({1, 1, 1}, 1.0f, Vector3::zero);
    number.ManualUpdate();
    spatial.ManualUpdate();
    EXPECT_EQ(0.0f, number.GetCurrentValue());
    EXPECT_TRUE(Vector3::zero.Equals(spatial.GetCurrentValue()));
}

TEST_F(TargetValueChaserTest, SyncSetsBothValuesSoStepsDoNotMove)
{
    TargetValueChaserV3 chaser({5, 5, 5}, 0.5f, Vector3::zero);
    // Both the current value and the target are replaced, so the gap is zero and neither kind of
    // step has anything to cover.
    chaser.Sync({1, 2, 3});
    chaser.ManualFixedUpdate();
    Frame(0.1);
    chaser.ManualUpdate();
    EXPECT_TRUE(Vector3(1, 2, 3).Equals(chaser.GetCurrentValue()));
    EXPECT_TRUE(Vector3(1, 2, 3).Equals(chaser.GetTargetValue()));

    TargetValueChaserV1 defaults;
    EXPECT_EQ(0.0f, defaults.GetTargetValue());
    defaults.SetTargetValue(1.0f);
    defaults.ManualFixedUpdate();
    // One physics step over a gap of 1 moves by the default fraction itself, 0.005.
    EXPECT_FLOAT_EQ(0.005f, defaults.GetCurrentValue());
}

/*
 * Steps the gain keeper through physics time and checks how its rate follows a target. BeginGain
 * sets the target to one for a hold of 0.5 s; after that the rate falls back towards zero. Each
 * step covers a set fraction of the remaining distance, and CurrentValue maps the rate onto the
 * range from minimum to maximum.
 */
#include "game/utilities/GainKeeper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using engine::Time;
using Utilities::GainKeeper;

namespace {

// One physics step of a quarter second per frame.
class GainKeeperTest : public scene_test::SceneTest {
protected:
    engine::FrameLoop loop;
    GainKeeper* keeper = engine::GameObject::Create("gain")->AddComponent<GainKeeper>();
    // Gives access to the keeper's fields by name. It is built from the keeper, so it has to be
    // declared after it.
    engine::FieldList fields{*keeper};

    void SetUp() override
    {
        SceneTest::SetUp();
        Time::SetFixedStep(0.25f);
    }

    // The real time comes from the frame count, so it advances by 0.25 s with the frame clock.
    void Step() { loop.RunFrame(0.25, 0.25 * static_cast<double>(Time::FrameCount() + 1)); }
};

} // namespace

TEST_F(GainKeeperTest, RisesWhileFedAndFallsBackAfterTheKeepDuration)
{
    fields.Get<float>("_chaserDeltaMultiplier") = 0.5f;
    Step();
    keeper->BeginGain();
    std::vector<float> rates;
    std::vector<bool> gaining;
    for (int i = 0; i < 3; ++i) {
        Step();
        rates.push_back(keeper->CurrentRate());
        gaining.push_back(keeper->IsGaining());
    }
    // The hold of 0.5 s ends in the second step; the third decays.
    EXPECT_EQ((std::vector<float>{0.5f, 0.75f, 0.375f}), rates);
    // IsGaining is not the same as a rising rate: it is false after the first step, although the
    // rate went from 0 to 0.5.
    EXPECT_EQ((std::vector<bool>{false, true, false}), gaining);
}

TEST_F(GainKeeperTest, FeedingMoreOftenThanTheKeepDurationHoldsTheTarget)
{
    fields.Get<float>("_chaserDeltaMultiplier") = 0.5f;
    for (int i = 0; i < 6; ++i) {
        keeper->BeginGain();
        Step();
    }
    // Six steps each halve the distance to one, which leaves 1/64.
    EXPECT_FLOAT_EQ(1.0f - 1.0f / 64.0f, keeper->CurrentRate());
    keeper->Reset();
    EXPECT_EQ(0.0f, keeper->CurrentRate());
}

TEST_F(GainKeeperTest, ZeroFractionNeverLeavesTheMinimum)
{
    fields.Get<float>("_minValue") = 2.0f;
    fields.Get<float>("_maxValue") = 4.0f;
    keeper->BeginGain();
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    EXPECT_EQ(0.0f, keeper->CurrentRate());
    EXPECT_EQ(2.0f, keeper->CurrentValue());

    fields.Get<float>("_chaserDeltaMultiplier") = 0.5f;
    // The four steps took 1 s and outlasted the first hold, so the gain has to begin again. The
    // rate of 0.5 then gives 2 + 0.5 * (4 - 2) = 3.
    keeper->BeginGain();
    Step();
    EXPECT_EQ(3.0f, keeper->CurrentValue());
}

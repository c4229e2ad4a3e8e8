/*
 * Checks how AnimationCurve evaluates its keys and how it keeps them through edits. A table of
 * curves, times and expected values covers segments, weighted handles, steps and wrap modes. The
 * other tests cover key order and returned indices, rejected input, and presets whose start and
 * end times coincide.
 */
#include "engine/anim/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/ProgrammingError.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WeightedMode;
using engine::WrapMode;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Works on its own copy of the key, so a table row can wrap a key in place.
Keyframe Weighted(Keyframe key, WeightedMode mode, float inWeight, float outWeight)
{
    key.weightedMode = mode;
    key.inWeight = inWeight;
    key.outWeight = outWeight;
    return key;
}

// value = time - 1 over 1..3.
AnimationCurve RampFromOneToThree(WrapMode pre, WrapMode post)
{
    // The arguments are start time, start value, end time and end value, which gives a slope of 1
    // and a wrap period of 2.
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

struct CurveCase {
    // Printed when a row fails, since all rows share one check.
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

} // namespace

TEST(AnimationCurve, EvaluatesSegmentsStepsAndWrapModes)
{
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // These keys have flat tangents, so each segment is an ease: at 1.25 the second one is a
    // quarter through and has fallen by 0.15625 from 1, to 0.84375.
    const AnimationCurve hill({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)});
    // The ramp spans times 1 to 3. Under loop, 4.5 is 3.5 past the start, which leaves 1.5 after
    // one period of 2 and so the value 1.5. Under ping-pong the second period runs backwards, so
    // 3.5 becomes 4 - 3.5 = 0.5. For the out weight of 1, the handles' times are 1 and 2/3;
    // halfway along the curve the time is 0.375 + 0.25 + 0.125 = 0.75 and the value 0.5.
    const CurveCase cases[] = {
        {"empty curve", AnimationCurve(), 0.5f, 0},
        {"single key before it", AnimationCurve({Keyframe(2, 7, 5, 5)}), -10, 7},
        {"single key after it", AnimationCurve({Keyframe(2, 7, 5, 5)}), 10, 7},
        {"ease in-out midpoint", easeInOut, 0.5f, 0.5f},
        {"ease in-out quarter is 3t^2 - 2t^3", easeInOut, 0.25f, 0.15625f},
        {"ease in-out over 0..2 from 2 to 4", AnimationCurve::EaseInOut(0, 2, 2, 4), 0.5f, 2.3125f},
        {"linear tangents scale with the segment", AnimationCurve::Linear(1, 0, 3, 2), 2.5f, 1.5f},
        {"second segment of three keys", hill, 1.25f, 0.84375f},
        {"on a middle key", hill, 1, 1},
        {"out weight 1 stretches the left handle",
         AnimationCurve({Weighted(Keyframe(0, 0), WeightedMode::Out, 0, 1), Keyframe(1, 1)}), 0.75f, 0.5f},
        {"in weight 1 stretches the right handle",
         AnimationCurve({Keyframe(0, 0), Weighted(Keyframe(1, 1), WeightedMode::In, 1, 0)}), 0.25f, 0.5f},
        {"weights of 1/3 are the plain Hermite segment",
         AnimationCurve({Weighted(Keyframe(0, 0), WeightedMode::Both, 1.0f / 3, 1.0f / 3),
                         Weighted(Keyframe(1, 1, 3, 0), WeightedMode::Both, 1.0f / 3, 1.0f / 3)}),
         0.5f, 0.125f},
        {"an out weight is ignored unless the mode weights out",
         AnimationCurve({Weighted(Keyframe(0, 0), WeightedMode::In, 1, 1), Keyframe(1, 1)}), 0.75f, 0.84375f},
        {"infinite out tangent holds the left value", AnimationCurve({Keyframe(0, 3, 0, kInfinity), Keyframe(1, 5)}),
         0.99f, 3},
        {"infinite in tangent holds the left value", AnimationCurve({Keyframe(0, 3), Keyframe(1, 5, -kInfinity, 0)}),
         0.5f, 3},
        {"a step reaches the right value at its key",
         AnimationCurve({Keyframe(0, 3, 0, kInfinity), Keyframe(1, 5), Keyframe(2, 5)}), 1, 5},
        {"clamp before", RampFromOneToThree(WrapMode::Clamp, WrapMode::Clamp), 0, 0},
        {"clamp after", RampFromOneToThree(WrapMode::Clamp, WrapMode::Clamp), 5, 2},
        {"loop before", RampFromOneToThree(WrapMode::Loop, WrapMode::Clamp), 0, 1},
        {"loop after", RampFromOneToThree(WrapMode::Clamp, WrapMode::Loop), 4.5f, 1.5f},
        {"loop after, a whole period on", RampFromOneToThree(WrapMode::Clamp, WrapMode::Loop), 5, 0},
        {"ping-pong before", RampFromOneToThree(WrapMode::PingPong, WrapMode::Clamp), 0.5f, 0.5f},
        {"ping-pong after", RampFromOneToThree(WrapMode::Clamp, WrapMode::PingPong), 4.5f, 0.5f},
        {"ping-pong after, back at the start", RampFromOneToThree(WrapMode::Clamp, WrapMode::PingPong), 5, 0},
        {"pre mode does not apply after", RampFromOneToThree(WrapMode::Loop, WrapMode::PingPong), 4.5f, 0.5f},
        {"post mode does not apply before", RampFromOneToThree(WrapMode::Loop, WrapMode::PingPong), 0, 1},
        {"last key in range under loop", RampFromOneToThree(WrapMode::Loop, WrapMode::Loop), 3, 2},
    };
    // EXPECT_NEAR does not stop the test, so one run reports every failing row.
    for (const CurveCase& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.name;
}

TEST(AnimationCurve, KeepsKeysSortedThroughEdits)
{
    // Given out of order on purpose: the key at time 0 must come first.
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0);

    // AddKey returns the index where the key lands. For a taken time it returns -1 and the old key
    // stays, hence the value 10 below.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1) << "a second key at a taken time";
    EXPECT_EQ(curve.keys()[1].value, 10);

    // Moving the key from time 0 to 3 takes it past those at 1 and 2, so its index goes from 0 to
    // 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(curve.keys()[0].time, 1);
    EXPECT_EQ(curve.keys()[2].value, 30);

    // Key 0 sits at time 1 and asks for time 2, which key 1 holds. Its time stays, but the new
    // value 11 is still taken over.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 11)), 0) << "onto a taken time the key keeps its own";
    EXPECT_EQ(curve.keys()[0].time, 1);
    EXPECT_EQ(curve.keys()[0].value, 11);

    // Drops the key at time 2, leaving those at times 1 and 3.
    curve.RemoveKey(1);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[1].time, 3);
}

TEST(AnimationCurve, RejectsBadIndicesAndNaNTimes)
{
    AnimationCurve curve({Keyframe(0, 0)});
    // With one key, index 1 is the first past the end.
    EXPECT_THROW(curve.RemoveKey(1), engine::ProgrammingError);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe(1, 1)), engine::ProgrammingError);
    // NaN compares false with every number, so such a key would have no place in a sorted list.
    EXPECT_THROW(curve.AddKey(Keyframe(std::nanf(""), 1)), engine::ProgrammingError);
    EXPECT_THROW(curve.SetKeys({Keyframe(1, 1), Keyframe(std::nanf(""), 1)}), engine::ProgrammingError);
    // SetKeys was given two keys, one of them valid, so a length of 1 shows that the refused set
    // did not replace the old one.
    EXPECT_EQ(curve.length(), 1);
}

TEST(AnimationCurve, PresetsWithEqualTimesAreOneKey)
{
    // Start and end are both at time 1 with values 2 and 5. The single key left carries the start
    // value, which also holds at time 0 before it.
    for (const AnimationCurve& curve : {AnimationCurve::Linear(1, 2, 1, 5), AnimationCurve::EaseInOut(1, 2, 1, 5)}) {
        ASSERT_EQ(curve.length(), 1);
        EXPECT_EQ(curve.Evaluate(0), 2);
    }
    // Here the arguments are start time, end time and value, so 2.5 lies inside 0 to 4 and gives
    // 3.
    EXPECT_EQ(AnimationCurve::Constant(0, 4, 3).Evaluate(2.5f), 3);
}

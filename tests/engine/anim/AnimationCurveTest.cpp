#include "engine/anim/AnimationCurve.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/ProgrammingError.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WeightedMode;
using engine::WrapMode;
using Json = nlohmann::ordered_json;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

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
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

} // namespace

TEST(AnimationCurve, EvaluatesSegmentsStepsAndWrapModes)
{
    const AnimationCurve easeInOut = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve hill({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)});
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
    for (const CurveCase& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.name;
}

TEST(AnimationCurve, KeepsKeysSortedThroughEdits)
{
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0);

    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1) << "a second key at a taken time";
    EXPECT_EQ(curve.keys()[1].value, 10);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(curve.keys()[0].time, 1);
    EXPECT_EQ(curve.keys()[2].value, 30);

    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 11)), 0) << "onto a taken time the key keeps its own";
    EXPECT_EQ(curve.keys()[0].time, 1);
    EXPECT_EQ(curve.keys()[0].value, 11);

    curve.RemoveKey(1);
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[1].time, 3);
}

TEST(AnimationCurve, RejectsBadIndicesAndNaNTimes)
{
    AnimationCurve curve({Keyframe(0, 0)});
    EXPECT_THROW(curve.RemoveKey(1), engine::ProgrammingError);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe(1, 1)), engine::ProgrammingError);
    EXPECT_THROW(curve.AddKey(Keyframe(std::nanf(""), 1)), engine::ProgrammingError);
    EXPECT_THROW(curve.SetKeys({Keyframe(1, 1), Keyframe(std::nanf(""), 1)}), engine::ProgrammingError);
    EXPECT_EQ(curve.length(), 1);
}

TEST(AnimationCurve, PresetsWithEqualTimesAreOneKey)
{
    for (const AnimationCurve& curve : {AnimationCurve::Linear(1, 2, 1, 5), AnimationCurve::EaseInOut(1, 2, 1, 5)}) {
        ASSERT_EQ(curve.length(), 1);
        EXPECT_EQ(curve.Evaluate(0), 2);
    }
    EXPECT_EQ(AnimationCurve::Constant(0, 4, 3).Evaluate(2.5f), 3);
}

TEST(AnimationCurve, JsonFormWritesShortestFloatText)
{
    EXPECT_EQ(AnimationCurve::EaseInOut(0, 0.1f, 1, 1).ToJson().dump(),
              R"({"keys":[{"time":0,"value":0.1,"inTangent":0,"outTangent":0,"weightedMode":0,)"
              R"("inWeight":0.33333334,"outWeight":0.33333334},)"
              R"({"time":1,"value":1,"inTangent":0,"outTangent":0,"weightedMode":0,)"
              R"("inWeight":0.33333334,"outWeight":0.33333334}],"preWrapMode":"Clamp","postWrapMode":"Clamp"})");
}

TEST(AnimationCurve, JsonRoundTripIsExact)
{
    AnimationCurve curve({Weighted(Keyframe(-0.0f, 1.0f / 3, -kInfinity, kInfinity), WeightedMode::Both, 0.7f, 1e-45f),
                          Keyframe(0.1f, std::numeric_limits<float>::max(), 16777216.0f, -1.17549435e-38f),
                          Weighted(Keyframe(2.5e-7f, -123456.79f), WeightedMode::Out, 0.9999999f, 0.25f)});
    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::Loop;
    const AnimationCurve read = AnimationCurve::FromJson(Json::parse(curve.ToJson().dump()));
    EXPECT_EQ(read, curve);
    EXPECT_TRUE(std::signbit(read.keys()[0].time));
}

TEST(AnimationCurve, JsonReadsMissingFieldsAsDefaultsAndOtherClampNames)
{
    const AnimationCurve read = AnimationCurve::FromJson(
        Json::parse(R"({"keys":[{"time":0.5,"value":2}],"preWrapMode":"ClampForever","postWrapMode":"Once"})"));
    EXPECT_EQ(read, AnimationCurve({Keyframe(0.5f, 2)}));
    EXPECT_EQ(AnimationCurve::FromJson(Json::object()), AnimationCurve());
}

TEST(AnimationCurve, JsonErrorsNameTheField)
{
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([])", "expected an object"},
        {R"({"keys":{}})", "keys: expected an array"},
        {R"({"keys":[{"time":"soon"}]})", "keys[0].time: expected a number"},
        {R"({"keys":[{},{"valu":1}]})", "keys[1].valu: unknown field"},
        {R"({"keys":[{"value":1e39}]})", "keys[0].value: 1e+39 is outside the float range"},
        {R"({"keys":[{"weightedMode":4}]})", "keys[0].weightedMode: expected 0"},
        {R"({"keys":[{"weightedMode":"Both"}]})", "keys[0].weightedMode: expected 0"},
        {R"({"preWrapMode":"Sometimes"})", "preWrapMode: expected \"Clamp\""},
        {R"({"postWrapMode":2})", "postWrapMode: expected \"Clamp\""},
    };
    for (const auto& c : cases) {
        try {
            AnimationCurve::FromJson(Json::parse(c.json));
            ADD_FAILURE() << c.json << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.json << " gave: " << error.what();
        }
    }
}

TEST(AnimationCurve, WritingNaNIsAnErrorNamingTheField)
{
    const AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 1, std::nanf(""), 0)});
    EXPECT_THROW(
        {
            try {
                curve.ToJson();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "keys[1].inTangent: NaN cannot be written");
                throw;
            }
        },
        std::runtime_error);
}

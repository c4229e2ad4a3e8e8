/*
 * Checks how curves and gradients pass through their JSON form as fields of a data asset and of a
 * component. Most tests write an object or read a text and compare the result exactly, down to the
 * sign of zero, with values picked to break a lossy float format. Others feed in malformed fields,
 * or a NaN on the writing side, and check that the error names the field by its full path. The
 * component variant takes the same two fields through templates and cloning, which needs a scene.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/ContentError.h"
#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"

namespace CurveFieldsTesting {

// The names given in Fields are both the JSON keys and the start of the paths in error messages,
// as in "curve.keys[0].time".
class CurveAsset : public engine::DataAsset {
public:
    engine::AnimationCurve curve;
    engine::Gradient gradient;

    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("curve", curve);
        v.Field("gradient", gradient);
    }
};

// Carries the same two fields on a component, since templates are written from game objects and
// not from data assets.
class CurveComponent : public engine::Component {
public:
    engine::AnimationCurve curve;
    engine::Gradient gradient;

    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("curve", curve);
        v.Field("gradient", gradient);
    }
};

} // namespace CurveFieldsTesting

// Registration makes the types known by name; the texts below select the asset through "type":
// "CurveFieldsTesting::CurveAsset".
PENMARROW_REGISTER_DATA_ASSET(CurveFieldsTesting::CurveAsset);
PENMARROW_REGISTER_COMPONENT(CurveFieldsTesting::CurveComponent);

namespace {

using CurveFieldsTesting::CurveAsset;
using CurveFieldsTesting::CurveComponent;
using engine::AnimationCurve;
using engine::Color;
using engine::Gradient;
using engine::Keyframe;
using engine::WeightedMode;
using engine::WrapMode;

// Only a label for where the text comes from; no such file is opened here. Error messages are
// expected to start with it.
constexpr const char* source = "Data/Curves.json";
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The engine returns a base class pointer, so ownership is released and taken up again under the
// derived type. The text must name CurveAsset as its type; callers that use the result assert
// first that it is not null.
std::unique_ptr<CurveAsset> Read(const std::string& text)
{
    std::unique_ptr<engine::DataAsset> asset = engine::DataAsset::Read(text, source, nullptr);
    return std::unique_ptr<CurveAsset>(dynamic_cast<CurveAsset*>(asset.release()));
}

// Takes the key by value and returns the changed copy, so it can be used inside an initializer
// list where the Keyframe constructor is given no weights.
Keyframe Weighted(Keyframe key, WeightedMode mode, float inWeight, float outWeight)
{
    key.weightedMode = mode;
    key.inWeight = inWeight;
    key.outWeight = outWeight;
    return key;
}

// Keys whose floats need every digit, infinite tangents and a negative zero.
AnimationCurve DemandingCurve()
{
    // The values sit at the edges of float: 1e-45 is the smallest subnormal, max() the largest
    // finite value, 16777216 is 2^24, and -1.17549435e-38 is the negative of the smallest normal
    // number. The last key's time, 2.5e-7, belongs between the other two, so key order is tested
    // as well.
    AnimationCurve curve({Weighted(Keyframe(-0.0f, 1.0f / 3, -kInfinity, kInfinity), WeightedMode::Both, 0.7f, 1e-45f),
                          Keyframe(0.1f, std::numeric_limits<float>::max(), 16777216.0f, -1.17549435e-38f),
                          Weighted(Keyframe(2.5e-7f, -123456.79f), WeightedMode::Out, 0.9999999f, 0.25f)});
    // Neither mode is the default Clamp, and the two differ, so a mode that was dropped or swapped
    // would show.
    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::Loop;
    return curve;
}

Gradient DemandingGradient()
{
    Gradient gradient;
    // Differs from the default Blend, so a mode lost on the way is noticed.
    gradient.mode = engine::GradientMode::Fixed;
    // Covers a colour with its own alpha, a negative zero in red, fractions without an exact
    // binary form, and a single alpha key, the fewest allowed.
    gradient.SetKeys({{Color(0.1f, 1.0f / 3, 0.7f, 0.5f), 0.15f}, {Color(-0.0f, 2.5e-7f, 0.99999994f), 1}},
                     {{0.3f, 0.05f}});
    return gradient;
}

// Compares floats exactly, without tolerance, since round trips must not lose a bit.
testing::AssertionResult SameGradient(const Gradient& actual, const Gradient& expected)
{
    // Checking the sizes first keeps the loop's index valid for both key lists; the loop then
    // stops at the first difference through its own condition.
    bool same = actual.mode == expected.mode && actual.alphaKeys() == expected.alphaKeys() &&
                actual.colorKeys().size() == expected.colorKeys().size();
    for (std::size_t i = 0; same && i < actual.colorKeys().size(); ++i) {
        const engine::GradientColorKey& a = actual.colorKeys()[i];
        const engine::GradientColorKey& b = expected.colorKeys()[i];
        // Since -0.0 == 0.0 is true, the sign is compared separately, for red, the channel in
        // which DemandingGradient puts its negative zero.
        same = a.time == b.time && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
               a.color.a == b.color.a && std::signbit(a.color.r) == std::signbit(b.color.r);
    }
    return same ? testing::AssertionSuccess() : testing::AssertionFailure() << "the gradients differ";
}

} // namespace

TEST(CurveAndGradientFields, WriteTheirFileFormWithShortestFloats)
{
    CurveAsset asset;
    // The float 0.1 widened to double would print as 0.10000000149011612, so this value shows
    // whether the shortest float text is used; the default weights do the same for 1/3.
    asset.curve = AnimationCurve::EaseInOut(0, 0.1f, 1, 1);
    const engine::Json written = engine::Json::parse(asset.Write(source, nullptr));
    // Comparing the dumped text pins the order of the keys and the form of each value: wrap modes
    // appear as names, the weighted mode as a number.
    EXPECT_EQ(written["curve"].dump(),
              R"({"keys":[{"time":0,"value":0.1,"inTangent":0,"outTangent":0,"weightedMode":0,)"
              R"("inWeight":0.33333334,"outWeight":0.33333334},)"
              R"({"time":1,"value":1,"inTangent":0,"outTangent":0,"weightedMode":0,)"
              R"("inWeight":0.33333334,"outWeight":0.33333334}],"preWrapMode":"Clamp","postWrapMode":"Clamp"})");
    // The gradient was never touched, so this is the default one: white and opaque, with a key at
    // either end.
    EXPECT_EQ(written["gradient"].dump(),
              R"({"mode":"Blend","colorKeys":[{"color":[1,1,1,1],"time":0},{"color":[1,1,1,1],"time":1}],)"
              R"("alphaKeys":[{"alpha":1,"time":0},{"alpha":1,"time":1}]})");
}

TEST(CurveAndGradientFields, DataAssetRoundTripIsExact)
{
    CurveAsset asset;
    asset.curve = DemandingCurve();
    asset.gradient = DemandingGradient();
    const std::string text = asset.Write(source, nullptr);
    const auto read = Read(text);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(read->curve, asset.curve);
    // Checked on its own because float equality does not tell -0.0 from 0.0.
    EXPECT_TRUE(std::signbit(read->curve.keys()[0].time));
    EXPECT_TRUE(SameGradient(read->gradient, asset.gradient));
    // Writing what was read must give the same text, so saving an unchanged asset does not alter
    // its file.
    EXPECT_EQ(read->Write(source, nullptr), text);
}

TEST(CurveAndGradientFields, ReadingSortsKeysKeepsDefaultsAndTakesOtherClampNames)
{
    // Keys are listed latest first and leave out tangents and weights, the gradient leaves out its
    // mode and colour keys, and both wrap modes use names other than "Clamp".
    const auto read = Read(R"({"type": "CurveFieldsTesting::CurveAsset",
        "curve": {"keys": [{"time": 1, "value": 3}, {"time": 0.5, "value": 2}],
                  "preWrapMode": "ClampForever", "postWrapMode": "Once"},
        "gradient": {"alphaKeys": [{"alpha": 0, "time": 1}, {"alpha": 0.5, "time": 0}]}})");
    ASSERT_NE(nullptr, read);
    // The expected curve leaves its wrap modes at the default, because ClampForever and Once stand
    // for clamping too.
    EXPECT_EQ(read->curve, AnimationCurve({Keyframe(0.5f, 2), Keyframe(1, 3)}));
    Gradient expected;
    // Passes the default colour keys back in, as the text gave none, and lists the alpha keys in
    // time order.
    expected.SetKeys(expected.colorKeys(), {{0.5f, 0}, {0, 1}});
    EXPECT_TRUE(SameGradient(read->gradient, expected));
}

TEST(CurveAndGradientFields, BadValuesAreErrorsNamingTheField)
{
    // Some messages are only the beginning of the real one. The number 1e39 is valid JSON but lies
    // above the largest float, about 3.4e38. Weighted modes are read as numbers, so the name
    // "Both" is refused, whereas wrap and gradient modes have names. Nine alpha keys are one more
    // than the limit.
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("curve": [])", R"(field "curve": expected an object)"},
        {R"("curve": {"keys": {}})", R"(field "curve.keys": expected an array)"},
        {R"("curve": {"keys": [{"time": "soon"}]})", R"(field "curve.keys[0].time": expected a number)"},
        {R"("curve": {"keys": [{"value": 1e39}]})", R"(field "curve.keys[0].value": 1e+39 is out of range)"},
        {R"("curve": {"keys": [{}, {"weightedMode": 4}]})", R"(field "curve.keys[1]": weightedMode 4 is none)"},
        {R"("curve": {"keys": [{"weightedMode": "Both"}]})", R"(field "curve.keys[0].weightedMode": expected an)"},
        {R"("curve": {"preWrapMode": "Sometimes"})", R"(field "curve.preWrapMode": "Sometimes" is no)"},
        {R"("curve": {"postWrapMode": 7})", R"(field "curve.postWrapMode": 7 names no engine::WrapMode)"},
        {R"("gradient": {"mode": "Smooth"})", R"(field "gradient.mode": "Smooth" is no)"},
        {R"("gradient": {"mode": 2})", R"(field "gradient.mode": 2 names no engine::GradientMode)"},
        {R"("gradient": {"colorKeys": []})", R"(field "gradient": colorKeys: 0 keys, expected 1 to 8)"},
        {R"("gradient": {"alphaKeys": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})",
         R"(field "gradient": alphaKeys: 9 keys, expected 1 to 8)"},
        {R"("gradient": {"colorKeys": [{"color": [1, 1]}]})", R"(field "gradient.colorKeys[0].color": expected an)"},
    };
    for (const auto& c : cases) {
        // Each case holds only the faulty field; the type is added here so that reading gets as
        // far as that field.
        const std::string text = std::string(R"({"type": "CurveFieldsTesting::CurveAsset", )") + c.fields + "}";
        try {
            Read(text);
            // Reached only when nothing was thrown, so a bad value that is silently accepted fails
            // the test.
            ADD_FAILURE() << c.fields << " was read";
        } catch (const engine::ContentError& error) {
            const std::string expected =
                std::string(source) + R"(: data asset "CurveFieldsTesting::CurveAsset" )" + c.message;
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the message begins with the expected text and allows any ending.
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << c.fields << " gave: " << error.what();
        }
    }
}

TEST(CurveAndGradientFields, WritingNaNIsAnErrorNamingTheField)
{
    CurveAsset asset;
    // Infinite tangents can be written, but NaN cannot. It is the in tangent of the second key,
    // hence index 1 in the expected path.
    asset.curve = AnimationCurve({Keyframe(0, 0), Keyframe(1, 1, std::nanf(""), 0)});
    try {
        asset.Write(source, nullptr);
        ADD_FAILURE() << "NaN was written";
    } catch (const engine::ContentError& error) {
        // Looks for the text anywhere in the message, so what precedes the field's path is left
        // open.
        EXPECT_NE(std::string(error.what()).find(R"(field "curve.keys[1].inTangent": NaN cannot be written)"),
                  std::string::npos)
            << error.what();
    }
}

// A fixture of its own because this test creates game objects, while the tests above need no
// scene.
class CurveAndGradientTemplateFields : public scene_test::SceneTest {};

TEST_F(CurveAndGradientTemplateFields, TemplateRoundTripAndCloneAreExact)
{
    CurveComponent& original = *engine::GameObject::Create("Glow")->AddComponent<CurveComponent>();
    original.curve = DemandingCurve();
    original.gradient = DemandingGradient();
    const std::string text = engine::Template::Write(*original.GetGameObject(), "Effects/Glow.json", nullptr);
    const auto glow = engine::Template::Read(text, "Effects/Glow.json", nullptr);
    // The template that was read back, written again under the same name, must give identical
    // text.
    EXPECT_EQ(engine::Template::Write(glow->Root(), "Effects/Glow.json", nullptr), text);
    // The clone has been through writing, reading and instantiating, so comparing it with the
    // original covers the whole path.
    const CurveComponent* clone = engine::Instantiate(*glow)->GetComponent<CurveComponent>();
    EXPECT_EQ(clone->curve, original.curve);
    EXPECT_TRUE(SameGradient(clone->gradient, original.gradient));
}

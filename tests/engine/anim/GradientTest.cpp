/*
 * Checks how a gradient turns a time into a colour, using tables of times and expected results.
 * Colour and alpha have separate key lists, so in each table some times fall between keys of one
 * list while the other list holds its end value or steps elsewhere. The last test covers the key
 * lists that SetKeys must refuse and the state it leaves behind.
 */
#include "engine/anim/Gradient.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ProgrammingError.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;

// Allows each channel a difference of 1e-6 for rounding in the blend. A NaN channel fails every
// comparison and so counts as different.
testing::AssertionResult Near(const Color& actual, const Color& expected)
{
    const float tolerance = 1e-6f;
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                       << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                       << expected.a << ")";
}

struct GradientCase {
    float time;
    Color expected;
};

} // namespace

TEST(Gradient, DefaultIsOpaqueWhite)
{
    const Gradient gradient;
    // Times before 0 and after 1 are included, since the end keys must hold outside the range.
    for (float time : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f})
        EXPECT_TRUE(Near(gradient.Evaluate(time), Color::white)) << time;
}

TEST(Gradient, FixedModeStepsToTheFirstKeyAtOrAfterTheTime)
{
    const Color secondary(0.2f, 0.4f, 0.6f);
    const Color primary(0.9f, 0.1f, 0.3f);
    Gradient gradient;
    gradient.mode = GradientMode::Fixed;
    // Both the colour keys here and the alpha keys in the blend test below are given out of time
    // order, so SetKeys has to sort them.
    gradient.SetKeys({{primary, 0.7f}, {secondary, 0.15f}}, {{0.25f, 0.5f}, {0.75f, 0.6f}});
    // At 0.5 the next colour key is primary at 0.7, while the alpha key at exactly 0.5 still
    // counts and gives 0.25. At 0.55 the next alpha key is the one at 0.6, giving 0.75. At 0.9 no
    // key follows, so the last ones hold.
    const GradientCase cases[] = {
        {-1, Color(secondary.r, secondary.g, secondary.b, 0.25f)},
        {0.15f, Color(secondary.r, secondary.g, secondary.b, 0.25f)},
        {0.5f, Color(primary.r, primary.g, primary.b, 0.25f)},
        {0.55f, Color(primary.r, primary.g, primary.b, 0.75f)},
        {0.7f, Color(primary.r, primary.g, primary.b, 0.75f)},
        {0.9f, Color(primary.r, primary.g, primary.b, 0.75f)},
    };
    for (const GradientCase& c : cases)
        EXPECT_TRUE(Near(gradient.Evaluate(c.time), c.expected)) << c.time;
}

TEST(Gradient, BlendInterpolatesColourAndAlphaEachOverItsOwnKeys)
{
    Gradient gradient;
    gradient.SetKeys({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.5f}, {0.0f, 1.0f}});
    // At 0.75 the colour is three quarters of the way to blue, but alpha is only halfway between
    // its keys at 0.5 and 1, hence 0.5. At 0.25 alpha has not reached its first key and stays 1.
    const GradientCase cases[] = {
        {-1, Color(1, 0, 0, 1)},         {0.25f, Color(0.75f, 0, 0.25f, 1)},
        {0.5f, Color(0.5f, 0, 0.5f, 1)}, {0.75f, Color(0.25f, 0, 0.75f, 0.5f)},
        {2, Color(0, 0, 1, 0)},
    };
    for (const GradientCase& c : cases)
        EXPECT_TRUE(Near(gradient.Evaluate(c.time), c.expected)) << c.time;
}

TEST(Gradient, KeyCountsOutsideOneToEightAreRejected)
{
    Gradient gradient;
    const std::vector<GradientAlphaKey> nineKeys(9, GradientAlphaKey(1, 0));
    EXPECT_THROW(gradient.SetKeys({{Color::red, 0}}, nineKeys), engine::ProgrammingError);
    EXPECT_THROW(gradient.SetKeys({}, {{1, 0}}), engine::ProgrammingError);
    // One key is a valid count; here it is the NaN time, which cannot be ordered, that is refused.
    EXPECT_THROW(gradient.SetKeys({{Color::red, std::nanf("")}}, {{1, 0}}), engine::ProgrammingError);
    // Still the default white after three refused calls, so SetKeys must check its input before it
    // changes anything.
    EXPECT_TRUE(Near(gradient.Evaluate(0.5f), Color::white));
}

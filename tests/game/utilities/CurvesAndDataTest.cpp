/*
 * Checks stateless helpers against values worked out by hand: Bezier curves, quadratic easing and
 * CSV reading. Many inputs lie outside the normal range, because clamping, empty cells and line
 * endings are where these functions differ from a plain formula or split. The CSV tests compare
 * parsing a text with reading a file, which treat line ends differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/MathExpect.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"
#include "game/utilities/BezierSpline/Bezier.h"
#include "game/utilities/CSVReader.h"
#include "game/utilities/EasingFunctions.h"
#include "game/utilities/LogCapture.h"

using engine::Vector3;
using Utilities::Bezier;
using Utilities::CSVReader;
using Utilities::EasingFunctions;
using Rows = CSVReader::Rows;

namespace {

// The cubic tests use all four points, and the quadratic ones take the first three as a curve of
// their own.
const Vector3 p0{0, 0, 0};
const Vector3 p1{1, 2, 0};
const Vector3 p2{3, 2, 1};
const Vector3 p3{4, 0, 2};

} // namespace

TEST(Bezier, CubicPointsClampTheParameterAndTreatNaNAsZero)
{
    struct Case {
        float t;
        Vector3 point;
    };
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = (0 + 3 + 9 + 4) / 8 = 2.
    const Case cases[] = {
        {-1.0f, p0},
        {2.0f, p3},
        {std::numeric_limits<float>::quiet_NaN(), p0},
        {0.5f, {2.0f, 1.5f, 0.625f}},
        {1.0f, p3},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Bezier::GetPoint(p0, p1, p2, p3, c.t), c.point)) << "t " << c.t;
    }
}

TEST(Bezier, QuadraticPointAndDerivatives)
{
    EXPECT_TRUE(Near(Bezier::GetPoint(p0, p1, p2, 0.5f), {1.25f, 1.5f, 0.25f}));
    EXPECT_TRUE(Near(Bezier::GetPoint(p0, p1, p2, 3.0f), p2));
    // The quadratic derivative takes t as it is; the cubic one clamps it.
    EXPECT_TRUE(Near(Bezier::GetFirstDerivative(p0, p1, p2, 2.0f), {6, -4, 4}));
    // At the ends the cubic derivative is three times the outer side: 3 * (p1 - p0) = (3, 6, 0) at
    // 0. A t of 5 counts as 1 and gives 3 * (p3 - p2) = (3, -6, 3).
    EXPECT_TRUE(Near(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.0f), {3, 6, 0}));
    EXPECT_TRUE(Near(Bezier::GetFirstDerivative(p0, p1, p2, p3, 5.0f), {3, -6, 3}));
    EXPECT_TRUE(Near(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.5f), {4.5f, 0, 2.25f}));
}

TEST(Bezier, LengthOfAStraightEvenCurveIsItsChord)
{
    // The length is half the sum of the chord and the sides between the control points. Here both
    // are 6, so the result is 6.
    EXPECT_FLOAT_EQ(6.0f, Bezier::GetLength({0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}));
    // A bent polygon: half of chord 2 plus sides 1, 2 and 1.
    EXPECT_FLOAT_EQ(3.0f, Bezier::GetLength({0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}));
}

TEST(EasingFunctions, QuadraticEasesClampTheirInput)
{
    struct Case {
        float v;
        float in;
        float out;
    };
    // The values are v * v and v * (2 - v) after clamping: 0.25 gives 0.0625 and 0.25 * 1.75 =
    // 0.4375. Unclamped, 1.5 would ease in to 2.25.
    const Case cases[] = {{0.5f, 0.25f, 0.75f}, {1.5f, 1, 1}, {-1, 0, 0}, {0.25f, 0.0625f, 0.4375f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.in, EasingFunctions::EaseInQuad(c.v)) << c.v;
        EXPECT_FLOAT_EQ(c.out, EasingFunctions::EaseOutQuad(c.v)) << c.v;
    }
}

TEST(CSVReader, ParseCsvTextSplitsAtEveryLineFeedAndComma)
{
    struct Case {
        const char* text;
        Rows rows;
    };
    // A carriage return stays in its cell, and a line feed at the end opens one more row with a
    // single empty cell. For the same reason an empty text gives one row, not none.
    const Case cases[] = {
        {"a,b\nc", {{"a", "b"}, {"c"}}},
        {"a,,b", {{"a", "", "b"}}},
        {"a\r\nb,", {{"a\r"}, {"b", ""}}},
        {"x\n", {{"x"}, {""}}},
        {"", {{""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rows, CSVReader::ParseCsvText(c.text)) << c.text;
    }
}

TEST(CSVReader, ReadCsvGivesOneRowPerLineOfTheFile)
{
    const TemporaryDirectory directory;
    const auto path = directory.Path() / "table.csv";
    // The file starts with a UTF-8 byte order mark and mixes three line endings. Unlike
    // ParseCsvText, ReadCsv drops the mark, ends a line at a lone carriage return as well and adds
    // no row after the final line feed. The escape \xBF stops at the i of id; a header starting
    // with a hex digit would be read as part of it.
    ASSERT_TRUE(engine::Files::WriteAllText(path, "\xEF\xBB\xBFid,name\r\n1,,x\n2,b\rlast\n").succeeded);
    EXPECT_EQ((Rows{{"id", "name"}, {"1", "", "x"}, {"2", "b"}, {"last"}}), CSVReader::ReadCsv(path));
}

TEST(CSVReader, UnreadableFileGivesNoRowsAfterAnError)
{
    const LogCapture capture;
    EXPECT_TRUE(CSVReader::ReadCsv("/nonexistent/table.csv").empty());
    ASSERT_EQ(1u, capture.messages.size());
    EXPECT_EQ(engine::LogType::Error, capture.messages[0].type);
}

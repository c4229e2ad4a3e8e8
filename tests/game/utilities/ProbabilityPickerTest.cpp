/*
 * Checks weighted picking by predicting the random number behind each sample. A helper seeds the
 * shared generator, reads the draw and rewinds, so the next sample uses that same number and the
 * expected item can be worked out from the running sums. Draws that no pair covers must give an
 * empty string and one warning, which a log capture records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Random.h"
#include "game/utilities/ProbabilityPicker.h"
#include "game/utilities/LogCapture.h"

using Picker = Utilities::ProbabilityPicker<std::string>;

namespace {

// Compared as a whole, so type and text must match the logged message exactly.
const LogCapture::Message kInvalid{engine::LogType::Warning, "[ProbabilityPicker] invalid probabilites"};

Picker MakePicker(std::vector<Picker::ProbabilityPair> pairs)
{
    return Picker(std::make_shared<std::vector<Picker::ProbabilityPair>>(std::move(pairs)));
}

// The r a sample under this seed draws.
float DrawFor(std::uint64_t seed)
{
    engine::Random::InitState(seed);
    const float r = engine::Random::Range(0.0f, 100.0f);
    // Rewinding makes the next Sample draw this same r. Nothing else may draw in between, and a
    // second Sample needs another call first.
    engine::Random::InitState(seed);
    return r;
}

} // namespace

TEST(ProbabilityPicker, PairCoversItsRangeFromTheSumBeforeUpToTheSumAfter)
{
    const Picker picker = MakePicker({{"A", 30.0f}, {"B", 70.0f}});
    int sawA = 0;
    int sawB = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const float r = DrawFor(seed);
        const std::string picked = picker.Sample();
        EXPECT_EQ(r < 30.0f ? "A" : "B", picked) << "r " << r;
        sawA += picked == "A";
        sawB += picked == "B";
    }
    // Guards against a run in which one of the two branches was never tried.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
}

TEST(ProbabilityPicker, DrawOnARunningSumGoesToTheNextPair)
{
    const float r = DrawFor(42);
    // The smallest float above r, so that A's upper bound exceeds the draw by the least possible
    // amount.
    const float justAbove = std::nextafter(r, 1000.0f);

    // A pair wins only if r is strictly below its running sum; here A's sum equals r, so B is
    // picked.
    EXPECT_EQ("B", MakePicker({{"A", r}, {"B", 100.0f - r}}).Sample());
    DrawFor(42);
    EXPECT_EQ("A", MakePicker({{"A", justAbove}, {"B", 100.0f}}).Sample());
}

TEST(ProbabilityPicker, DrawPastTheLastSumGivesTheDefaultWithAWarning)
{
    struct Case {
        const char* name;
        std::vector<Picker::ProbabilityPair> pairs;
    };
    const float r = DrawFor(7);
    const std::vector<Case> cases = {
        // A draw equal to the full sum, as r = 100 is against percentages adding up to 100.
        {"sum equal to the draw", {{"A", r * 0.5f}, {"B", r - r * 0.5f}}},
        {"sum below the draw", {{"A", r * 0.25f}, {"B", r * 0.5f}}},
        {"empty list", {}},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps earlier warnings out of the comparison.
        LogCapture log;
        DrawFor(7);
        EXPECT_EQ("", MakePicker(c.pairs).Sample()) << c.name;
        EXPECT_EQ(std::vector<LogCapture::Message>{kInvalid}, log.messages) << c.name;
    }
}

TEST(ProbabilityPicker, PercentagesShortOfTheDrawYieldTheDefault)
{
    const Picker picker = MakePicker({{"A", 50.0f}, {"B", 20.0f}});
    int defaults = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        LogCapture log;
        const float r = DrawFor(seed);
        const std::string picked = picker.Sample();
        // The sums are 50 and 70, so a draw of 60 gives B and one of 85 gives the default.
        const std::string expected = r < 50.0f ? "A" : (r < 70.0f ? "B" : "");
        EXPECT_EQ(expected, picked) << "r " << r;
        // The warning must appear exactly when the default is returned, so a successful pick fails
        // here if it logs it.
        EXPECT_EQ(expected.empty(), log.messages == std::vector<LogCapture::Message>{kInvalid});
        defaults += picked.empty();
    }
    EXPECT_GT(defaults, 0);
}

TEST(ProbabilityPicker, MissingListIsAProgrammingError)
{
    EXPECT_THROW(Picker(nullptr), engine::ProgrammingError);
}

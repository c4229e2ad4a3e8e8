/*
 * Runs the real program as a separate process on scripted strokes and judges it by its exit code,
 * its output and the files it leaves in the data directory. One run is checked through its
 * analytics events and its saved player record, then repeated in a fresh directory to compare the
 * output. A short third run on the first directory shows that the saved progress is picked up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/ProgramRun.h"
#include "engine/core/Json.h"
#include "engine/platform/TemporaryDirectory.h"

using engine::test::ProgramRun;

namespace {

// Long enough to clear the first two levels and play on in the third.
constexpr const char* kFrames = "1200";

ProgramRun PlayOpening(const std::filesystem::path& data, const char* frames = kFrames)
{
    return ProgramRun::Of(std::string("--headless --seed 1 --state-hash --frames ") + frames +
                          " --input " PENMARROW_TESTS_DIR "/game/flow/fixtures/opening_strokes.json --data-dir " +
                          data.string());
}

// The log holds one JSON object per line, and entries without an "event" member are passed over. A
// file that cannot be opened gives an empty list, so the counts come out as 0.
std::vector<std::string> EventNames(const std::filesystem::path& data)
{
    std::vector<std::string> names;
    std::ifstream lines(data / "analytics.jsonl");
    for (std::string line; std::getline(lines, line);) {
        const engine::Json entry = engine::Json::parse(line);
        if (entry.contains("event")) {
            names.push_back(entry["event"].get<std::string>());
        }
    }
    return names;
}

// The player record, stored as text inside the service kit's record, itself text in the
// preferences.
engine::Json PlayerRecord(const std::filesystem::path& data)
{
    std::ifstream file(data / "prefs.json");
    const engine::Json prefs = engine::Json::parse(file);
    for (const auto& [key, entry] : prefs.items()) {
        // Parsing without exceptions gives a discarded value for text that is not JSON, and
        // is_object() is false for it. Other preferences are thus skipped instead of ending the
        // search.
        const engine::Json record = engine::Json::parse(entry["value"].get<std::string>(), nullptr, false);
        if (record.is_object() && record.contains("userData")) {
            return engine::Json::parse(record["userData"].get<std::string>());
        }
    }
    // A null value, which the caller recognises because it is not an object.
    return {};
}

long Count(const std::vector<std::string>& names, const std::string& name)
{
    return std::count(names.begin(), names.end(), name);
}

} // namespace

TEST(ScriptedRun, OpeningStrokesClearTwoLevelsSaveThemAndTheNextRunResumesAtTheThird)
{
    const TemporaryDirectory data;
    const ProgramRun first = PlayOpening(data.Path());
    ASSERT_EQ(0, first.exitCode) << first.err;

    const std::vector<std::string> events = EventNames(data.Path());
    // Three starts against two ends: the third level is still being played when the frames run
    // out. Indices count from 0, so the saved LevelIndex of 2 is that third level.
    EXPECT_EQ(3, Count(events, "level_start"));
    EXPECT_EQ(2, Count(events, "level_end"));
    EXPECT_EQ(0, Count(events, "vq_level_fail"));
    const engine::Json record = PlayerRecord(data.Path());
    ASSERT_TRUE(record.is_object()) << "no player record in " << (data.Path() / "prefs.json");
    EXPECT_EQ(2, record["LevelIndex"].get<int>());
    EXPECT_EQ(2, record["TotalLevelIndex"].get<int>());
    EXPECT_GT(record["Money"].get<int>(), 0);

    // A new directory, because the first one now holds progress and would start the game at
    // another level.
    const TemporaryDirectory again;
    const ProgramRun second = PlayOpening(again.Path());
    ASSERT_EQ(0, second.exitCode) << second.err;
    // Two empty outputs would also be equal, so the first is checked for content before the
    // comparison.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out) << "the same strokes on the same seed ended in another state";

    // Resumed on the same data, the game starts the saved level rather than the first.
    const ProgramRun resumed = PlayOpening(data.Path(), "60");
    ASSERT_EQ(0, resumed.exitCode) << resumed.err;
    // The log still holds the first run's events, so its 3 starts and the 1 of this run make 4.
    // The first-open event stays at 1, as the second run on this data adds none.
    const std::vector<std::string> after = EventNames(data.Path());
    EXPECT_EQ(4, Count(after, "level_start"));
    EXPECT_EQ(1, Count(after, "vq_first_open"));
    EXPECT_EQ(2, PlayerRecord(data.Path())["LevelIndex"].get<int>());
}

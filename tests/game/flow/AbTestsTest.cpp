/*
 * Checks how groups for two A/B tests are listed, assigned from stored strings, overridden and
 * read as numbers. Stored entries have the form prefix, underscore, group, and the first listed
 * group is the default.
 */
#include "game/flow/AbTests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Game::AbTests;
using Vornik::HyperCasual::AbTestValueList;

TEST(GameAbTestsTest, TheTwoTestsTakeTheirIndicesWithTheDefaultGroupFirst)
{
    AbTests tests;
    const AbTests::Entries entries = tests.CreateEntries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("LevelTable", entries[0]->prefix);
    EXPECT_EQ((std::vector<std::string>{"v103mi2", "v106fu1", "v110fu1", "v111fu1"}), entries[0]->values);
    EXPECT_EQ("InterstitialInterval", entries[1]->prefix);
    EXPECT_EQ((std::vector<std::string>{"v51", "v53", "v55"}), entries[1]->values);
}

TEST(GameAbTestsTest, StoredGroupsOfTheRightPrefixAreAssignedAndAnythingElseGivesTheDefault)
{
    struct Case {
        std::vector<std::string> stored;
        std::string levelTable;
        std::string interval;
    };
    // Entries are matched by position: in the third row both are valid but swapped, so both tests
    // fall back. A group missing from the list, "v90gone", is still taken. The last row lacks an
    // underscore and has a wrong prefix.
    const Case cases[] = {
        {{}, "v103mi2", "v51"},
        {{"LevelTable_v110fu1", "InterstitialInterval_v55"}, "v110fu1", "v55"},
        {{"InterstitialInterval_v53", "LevelTable_v106fu1"}, "v103mi2", "v51"},
        {{"LevelTable_v90gone"}, "v90gone", "v51"},
        {{"LevelTablev106fu1", "Interstitial_v53"}, "v103mi2", "v51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelTable + "/" + c.interval);
        AbTests tests;
        tests.FetchAssigned(AbTestValueList(std::make_shared<const std::vector<std::string>>(c.stored)));
        EXPECT_EQ(c.levelTable, tests.LevelTableName());
        EXPECT_EQ(c.interval, tests.InterstitialInterval());
    }
}

TEST(GameAbTestsTest, OverridesTakeTheFirstRowThatAsksAndVersionsReadAfterTheirLetter)
{
    AbTests tests;
    // The first row is switched off, so the second wins and the third is ignored.
    tests.OverrideValues({{false, AbTests::Test::LevelTable, 0, "v106fu1", false},
                          {true, AbTests::Test::LevelTable, 0, "v110fu1", false},
                          {true, AbTests::Test::LevelTable, 0, "v111fu1", false}});
    EXPECT_EQ("v110fu1", tests.LevelTableName());
    EXPECT_EQ("v51", tests.InterstitialInterval());

    // "v55" gives 55. An unreadable value falls back to the second argument, and if that fails too
    // the result is 0.
    EXPECT_EQ(55, AbTests::ResolveVersionInt("v55", "v51"));
    EXPECT_EQ(51, AbTests::ResolveVersionInt("beta", "v51"));
    EXPECT_EQ(0, AbTests::ResolveVersionInt("", "x"));
}

/*
 * Runs the plain flag watcher and its two variants over short sequences of flags and compares the
 * edges they report. Watch compares the new flag with the current one, and IsFlagged tells whether
 * that last call was an edge. The state carries over from call to call, so the order of the fed
 * values decides the result.
 */
#include "game/utilities/FlagWatcher/FlagWatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/utilities/FlagWatcher/OnceFlagWatcher.h"
#include "game/utilities/FlagWatcher/TrueFlagWatcher.h"

using Utilities::FlagWatcher;
using Utilities::OnceFlagWatcher;
using Utilities::TrueFlagWatcher;
using Flags = std::vector<bool>;

namespace {

// Taking the base type lets the variants go through the same helper and still follow their own
// rules. The watcher is not reset first, so a second call continues from the state the last one
// left.
Flags FlaggedAfterEach(FlagWatcher& watcher, const Flags& fed)
{
    Flags flagged;
    for (const bool flag : fed) {
        watcher.Watch(flag);
        flagged.push_back(watcher.IsFlagged());
    }
    return flagged;
}

} // namespace

TEST(FlagWatcher, EdgeTables)
{
    struct Case {
        const char* name;
        bool initialFlag;
        bool isOnlyTrue;
        Flags fed;
        Flags flagged;
    };
    const Case cases[] = {
        {"rising edges", false, true, {false, true, true, false, true}, {false, true, false, false, true}},
        {"both edges", false, false, {false, true, true, false, true}, {false, true, false, true, true}},
        {"both edges from true", true, false, {true, false, false, true}, {false, true, false, true}},
        {"rising edges from true", true, true, {true, false, true}, {false, false, true}},
    };
    for (const Case& c : cases) {
        FlagWatcher watcher(c.initialFlag, c.isOnlyTrue);
        EXPECT_EQ(c.flagged, FlaggedAfterEach(watcher, c.fed)) << c.name;
    }
}

TEST(FlagWatcher, SetValueAndInitProduceNoEdge)
{
    FlagWatcher watcher(false, true);
    watcher.SetValue(true);
    EXPECT_TRUE(watcher.CurrentFlag());
    // The flag was already set to true, so feeding true again is no change.
    watcher.Watch(true);
    EXPECT_FALSE(watcher.IsFlagged());

    watcher.Watch(false);
    watcher.Watch(true);
    ASSERT_TRUE(watcher.IsFlagged());
    watcher.Init();
    EXPECT_FALSE(watcher.IsFlagged());
    EXPECT_FALSE(watcher.CurrentFlag());
}

TEST(FlagWatcher, TrueFlagWatcherReportsRisingEdgesFromFalse)
{
    TrueFlagWatcher watcher;
    // The starting flag is false, so a true in the very first call already counts as a rise.
    EXPECT_EQ((Flags{true, false, false, true}), FlaggedAfterEach(watcher, {true, true, false, true}));
}

TEST(FlagWatcher, OnceFlagWatcherFiresOnceAndThenReadsFalse)
{
    OnceFlagWatcher watcher;
    Flags current;
    Flags flagged;
    for (const bool flag : {false, true, false, true}) {
        watcher.Watch(flag);
        flagged.push_back(watcher.IsFlagged());
        current.push_back(watcher.CurrentFlag());
    }
    EXPECT_EQ((Flags{false, true, false, false}), flagged);
    EXPECT_EQ((Flags{false, true, false, false}), current);

    watcher.Init();
    // Neither Init nor SetValue arms the watcher again once it has fired.
    EXPECT_EQ((Flags{false, false}), FlaggedAfterEach(watcher, {false, true}));
    watcher.SetValue(false);
    watcher.Watch(true);
    EXPECT_FALSE(watcher.IsFlagged());
}

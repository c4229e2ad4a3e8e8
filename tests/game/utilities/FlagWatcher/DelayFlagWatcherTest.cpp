/*
 * Feeds flags to the delayed watcher and its component wrapper while stepping the frame clock by
 * hand. A held true has to last longer than the stored duration, measured on scaled time, before
 * the current flag turns true, and IsFlagged marks only the watch in which that happens. Watch
 * comes before Frame in the loops, so the first true is seen at zero elapsed time.
 */
#include "game/utilities/FlagWatcher/DelayFlagWatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceError.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/utilities/FlagWatcher/DelayFlagWatcherComponent.h"

using engine::Time;
using Utilities::DelayFlagWatcher;
using Utilities::DelayFlagWatcherComponent;
using Utilities::FlagWatcher;
using Flags = std::vector<bool>;

namespace {

// Frames of half a second; the frame clock reads 10.0 after the first twenty.
class DelayFlagWatcherTest : public scene_test::SceneTest {
protected:
    engine::FrameLoop loop;
    double realTime = 0.0;

    void SetUp() override
    {
        SceneTest::SetUp();
        // The cap on a frame step has to be at least 0.5 s, or the frames would be shortened and
        // the clock would not reach 10.0.
        Time::SetMaximumFrameStep(1.0f);
        for (int i = 0; i < 20; ++i) {
            Frame();
        }
    }

    void Frame()
    {
        realTime += 0.5;
        loop.RunFrame(0.5, realTime);
    }
};

} // namespace

TEST_F(DelayFlagWatcherTest, HeldInputTurnsTrueOnlyAfterMoreThanTheDuration)
{
    ASSERT_EQ(10.0f, Time::FrameTime());
    DelayFlagWatcher watcher(1.0f);
    const Flags fed{true, true, true, true, true, false, true, true, true, true};
    // True is fed from 10.0 on. At 11.0 exactly 1.0 s has passed, which is not enough; 11.5 turns
    // the flag. The false at 12.5 restarts the wait, so true from 13.0 counts at 14.5.
    const Flags current{false, false, false, true, true, false, false, false, false, true};
    const Flags flagged{false, false, false, true, false, false, false, false, false, true};
    Flags currentSeen;
    Flags flaggedSeen;
    for (const bool flag : fed) {
        watcher.Watch(flag, -1.0f);
        currentSeen.push_back(watcher.CurrentFlag());
        flaggedSeen.push_back(watcher.IsFlagged());
        Frame();
    }
    EXPECT_EQ(current, currentSeen);
    EXPECT_EQ(flagged, flaggedSeen);
}

TEST_F(DelayFlagWatcherTest, PositiveDurationArgumentReplacesTheStoredOne)
{
    DelayFlagWatcher watcher(5.0f);
    watcher.Watch(true, 0.25f);
    Frame();
    // Zero keeps the stored duration, which is now 0.25 s and not 5 s, so the 0.5 s frame is
    // enough.
    watcher.Watch(true, 0.0f);
    EXPECT_TRUE(watcher.IsFlagged());
}

TEST_F(DelayFlagWatcherTest, StandingClockNeverTurnsTrue)
{
    Time::SetTimeScale(0.0f);
    DelayFlagWatcher watcher(1.0f);
    for (int i = 0; i < 10; ++i) {
        watcher.Watch(true, -1.0f);
        Frame();
    }
    EXPECT_FALSE(watcher.CurrentFlag());
}

TEST_F(DelayFlagWatcherTest, OneArgumentWatchAppliesThePlainRuleWithoutDelay)
{
    DelayFlagWatcher watcher(1.0f);
    // No frame runs between these calls, so a delayed rule could not flag here.
    static_cast<FlagWatcher&>(watcher).Watch(true);
    EXPECT_TRUE(watcher.IsFlagged());
    watcher.Watch(false);
    watcher.Watch(true);
    EXPECT_TRUE(watcher.IsFlagged());
}

TEST_F(DelayFlagWatcherTest, ComponentReadsUnflaggedUntilCreatedAndThenDelays)
{
    engine::GameObject* object = engine::GameObject::Create("watcher");
    object->SetActive(false);
    auto* component = object->AddComponent<DelayFlagWatcherComponent>();
    EXPECT_FALSE(component->IsFlagged());
    // While the object has never been active, reading is allowed but feeding throws.
    EXPECT_THROW(component->Watch(true), engine::NullReferenceError);

    object->SetActive(true);
    Flags flagged;
    for (int i = 0; i < 4; ++i) {
        component->Watch(true);
        flagged.push_back(component->IsFlagged());
        Frame();
    }
    EXPECT_EQ((Flags{false, false, false, true}), flagged);
}

/*
 * Runs the coroutine helpers on a host object and checks in which frame each one ends.
 * StartRoutine takes a routine's first step at once, so those that never wait are finished before
 * any frame runs. For the others, Frame advances the clock by half a second, and Noted wraps a
 * routine so that the frame count is stored when it ends.
 */
#include "game/utilities/CoroutineUtilities.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using Utilities::CoroutineUtilities;

namespace {

struct Host : engine::Behaviour {};

// Frames of half a second, a host for the routines, and the frame count at which each
// routine under test ended.
class CoroutineUtilitiesTest : public scene_test::SceneTest {
protected:
    engine::FrameLoop loop;
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::int64_t> endedAt;

    void Frame()
    {
        const double dt = 0.5;
        // Allows a step of up to 1 second, so that the half second of each frame isn't cut short
        // and the frame counts below hold.
        Time::SetMaximumFrameStep(1.0f);
        // The time passed in is that of the coming frame: frame 1 is at 0.5 seconds and frame 2 at
        // 1.0.
        loop.RunFrame(dt, dt * static_cast<double>(Time::FrameCount() + 1));
    }

    // A routine that notes the frame when it ends.
    Routine Noted(Routine routine)
    {
        return CoroutineUtilities::Run(std::move(routine), [this] { endedAt.push_back(Time::FrameCount()); });
    }

    // The co_return makes this a coroutine, so calling it runs nothing yet and the count rises
    // when it is stepped. It keeps a reference to runs, which must outlive it.
    static Routine Immediate(int& runs)
    {
        ++runs;
        co_return;
    }
};

} // namespace

TEST_F(CoroutineUtilitiesTest, WhenAllOfNothingEndsOnItsFirstStep)
{
    const RoutineHandle all = engine::StartRoutine(*host, CoroutineUtilities::WhenAll(*host, {}));
    EXPECT_FALSE(all.IsRunning());
}

TEST_F(CoroutineUtilitiesTest, WhenAllOfRoutinesThatNeverWaitEndsOnItsFirstStep)
{
    int runs = 0;
    const RoutineHandle all = engine::StartRoutine(
        *host, CoroutineUtilities::WhenAll(*host, std::array{Immediate(runs), Immediate(runs)}));
    EXPECT_EQ(2, runs);
    EXPECT_FALSE(all.IsRunning());
}

TEST_F(CoroutineUtilitiesTest, WhenAllEndsAtItsFirstStepAfterTheLastRoutineEnded)
{
    std::vector<Routine> routines;
    routines.push_back(Noted(CoroutineUtilities::WaitForSeconds(1.0f)));
    routines.push_back(Noted(CoroutineUtilities::WaitForSeconds(2.0f)));
    // At half a second a frame the waits end in frames 2 and 4. WhenAll notices the second one at
    // its own next step, in frame 5, so its entry comes last.
    const RoutineHandle all =
        engine::StartRoutine(*host, Noted(CoroutineUtilities::WhenAll(*host, std::move(routines))));
    // The cap of 8 frames turns a WhenAll that never ends into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 8 && all.IsRunning(); ++i) {
        Frame();
    }
    ASSERT_EQ(3u, endedAt.size());
    EXPECT_EQ(2, endedAt[0]);
    EXPECT_EQ(4, endedAt[1]);
    EXPECT_EQ(5, endedAt[2]);
}

TEST_F(CoroutineUtilitiesTest, RunWithoutCallbackRunsTheRoutineAndEnds)
{
    int runs = 0;
    const RoutineHandle run = engine::StartRoutine(*host, CoroutineUtilities::Run(Immediate(runs), nullptr));
    EXPECT_EQ(1, runs);
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(CoroutineUtilitiesTest, WaitForSecondsCountsScaledTime)
{
    // At scale 0 the four frames last 2 real seconds, four times the wait, and none of it counts.
    // A single frame at scale 1 then adds the 0.5 that is needed.
    Time::SetTimeScale(0.0f);
    const RoutineHandle wait = engine::StartRoutine(*host, CoroutineUtilities::WaitForSeconds(0.5f));
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_TRUE(wait.IsRunning());
    Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_FALSE(wait.IsRunning());
}

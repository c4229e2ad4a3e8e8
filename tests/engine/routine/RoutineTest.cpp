/*
 * Checks how routines start, wait, nest, stop and fail under a FrameLoop. Tests start coroutine
 * lambdas for an Owner, run a number of frames and compare a log in which entries carry the frame
 * number, so the expected strings fix both order and timing. StartRoutine takes no loop: routines
 * belong to the FrameLoop created last, and the frame count read through Time starts at 0 with it.
 * Code up to the first suspension runs inside StartRoutine, and the rest runs while frames are
 * run.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A minimal routine owner whose two ways of becoming unfit, disabled and destroyed, can be
// triggered separately.
struct Owner : Object {
    bool enabled = true;
    RoutineOwner AsOwner()
    {
        // The lambda holds a bare this, so the Owner must stay in place for as long as its
        // routines may be checked.
        return {Ref<const Object>(this), [this] { return enabled; }};
    }
    void Destroy() { MarkDestroyed(); }
};

// Sets its flag when a routine frame holding it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Runs count frames of dt seconds. The running time is computed as frame number times dt, so frame
// 3 at 0.1 gets 0.3; changing dt midway on the same loop would make that time jump.
void RunFrames(FrameLoop& loop, int count, double dt = 0.1)
{
    for (int i = 0; i < count; ++i) {
        loop.RunFrame(dt, static_cast<double>(Time::FrameCount() + 1) * dt);
    }
}

// Gives "0" until the first frame has run.
std::string Frame() { return std::to_string(Time::FrameCount()); }

// The loop is declared last so it destroys the remaining routine frames first.
class Routines : public testing::Test {
protected:
    std::string log;
    Owner owner;
    FrameLoop loop;
};

} // namespace

TEST_F(Routines, FirstSegmentRunsWhenStartedAndTheRestInLaterFrames)
{
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure is therefore a named local that outlives the frames run below; a temporary would
    // be gone by the first resumption.
    auto coCount = [&]() -> Routine {
        log += "a" + Frame() + " ";
        co_await NextFrame();
        log += "b" + Frame() + " ";
        co_await NextFrame();
        log += "c" + Frame();
    };
    const RoutineHandle handle = StartRoutine(owner.AsOwner(), coCount());
    EXPECT_EQ("a0 ", log);
    // Frame 1 logs b, frame 2 logs c and ends the routine, and the third frame shows that nothing
    // more follows.
    RunFrames(loop, 3);
    EXPECT_EQ("a0 b1 c2", log);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, NestedRoutineStartsInTheSameSegmentAndTheOuterGoesOnInTheFrameItEnds)
{
    auto coInner = [&](int frames) -> Routine {
        log += "in" + Frame() + " ";
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
        }
        log += "inEnd" + Frame() + " ";
    };
    auto coOuter = [&](int innerFrames) -> Routine {
        log += "out" + Frame() + " ";
        co_await coInner(innerFrames);
        log += "outEnd" + Frame();
    };
    // With zero frames the inner routine never suspends, so both bodies finish inside
    // StartRoutine, still in frame 0.
    StartRoutine(owner.AsOwner(), coOuter(0));
    EXPECT_EQ("out0 in0 inEnd0 outEnd0", log);

    log.clear();
    StartRoutine(owner.AsOwner(), coOuter(2));
    EXPECT_EQ("out0 in0 ", log);
    // The inner loop waits twice and ends in frame 2. The outer logs outEnd2 in that same frame,
    // so nesting costs no extra frame.
    RunFrames(loop, 2);
    EXPECT_EQ("out0 in0 inEnd2 outEnd2", log);
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot)
{
    Time::SetTimeScale(0.0f);
    std::string scaledEnd;
    std::string realEnd;
    auto coScaled = [&]() -> Routine {
        co_await WaitForSeconds(0.25f);
        scaledEnd = Frame();
    };
    auto coReal = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.25f);
        realEnd = Frame();
    };
    StartRoutine(owner.AsOwner(), coScaled());
    StartRoutine(owner.AsOwner(), coReal());
    // Real time reaches 0.3 in frame 3, the first value not below 0.25. Scaled time stands still
    // for all 20 frames.
    RunFrames(loop, 20);
    EXPECT_EQ("3", realEnd);
    EXPECT_EQ("", scaledEnd);
    Time::SetTimeScale(1.0f);
    // The frozen wait starts to count now: 0.1 in frame 21, 0.2 in frame 22 and 0.3 in frame 23,
    // where it ends.
    RunFrames(loop, 3);
    EXPECT_EQ("23", scaledEnd);
}

// Guards against waits that end a frame late through rounding. The float 0.1f is slightly more
// than 0.1, so a bare comparison with 6 * (1/60) would fail in frame 6 and resume in frame 7.
TEST_F(Routines, TimeWaitsResumeOnTheFrameTheirClockFirstReachesTheWait)
{
    struct Case {
        float seconds;
        double frameDelta;
        float timeScale;
        std::int64_t scaledFrame; // the first n with n * frameDelta * timeScale >= seconds, in decimal
        std::int64_t realFrame;
    };
    // Where the wait is no multiple of the frame, it rounds up: 1/3 s at 0.05 s frames is not
    // reached by 6 * 0.05 = 0.30 but is by 7 * 0.05 = 0.35. At scale 0.5 a frame adds 0.025, so it
    // takes 14.
    const Case cases[] = {
        {0.1f, 1.0 / 60, 1.0f, 6, 6},        {0.1f, 1.0 / 60, 0.5f, 12, 6},   {0.2f, 1.0 / 60, 1.0f, 12, 12},
        {0.2f, 1.0 / 60, 0.5f, 24, 12},      {1.0f / 3, 1.0 / 60, 1.0f, 20, 20}, {1.0f / 3, 1.0 / 60, 0.5f, 40, 20},
        {0.1f, 0.05, 1.0f, 2, 2},            {0.1f, 0.05, 0.5f, 4, 2},        {0.2f, 0.05, 1.0f, 4, 4},
        {0.2f, 0.05, 0.5f, 8, 4},            {1.0f / 3, 0.05, 1.0f, 7, 7},    {1.0f / 3, 0.05, 0.5f, 14, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.frameDelta) + " s frames, scale " +
                     std::to_string(c.timeScale));
        // A new loop for each case starts the frame count at zero again, so the recorded frames
        // can be compared directly with n.
        FrameLoop fresh;
        Time::SetTimeScale(c.timeScale);
        std::int64_t scaledAt = 0;
        std::int64_t realAt = 0;
        auto coScaled = [&]() -> Routine {
            co_await WaitForSeconds(c.seconds);
            scaledAt = Time::FrameCount();
        };
        auto coReal = [&]() -> Routine {
            co_await WaitForSecondsRealtime(c.seconds);
            realAt = Time::FrameCount();
        };
        StartRoutine(owner.AsOwner(), coScaled());
        StartRoutine(owner.AsOwner(), coReal());
        // One frame more than needed, so a wait that ends one frame late shows up as a wrong
        // number rather than as 0. The real wait is covered too, since no scale here is above 1
        // and realFrame never exceeds scaledFrame.
        RunFrames(fresh, static_cast<int>(c.scaledFrame) + 1, c.frameDelta);
        EXPECT_EQ(c.scaledFrame, scaledAt);
        EXPECT_EQ(c.realFrame, realAt);
    }
}

TEST_F(Routines, WaitingForAllEndsInTheFrameTheLastOneEnds)
{
    auto coFrames = [&](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
        }
        log += "done" + std::to_string(frames) + "@" + Frame() + " ";
    };
    auto coAll = [&]() -> Routine {
        // C++ does not fix the order in which these three arguments are evaluated. The log doesn't
        // depend on it, because the routines end in different frames.
        co_await WaitAll(StartRoutine(owner.AsOwner(), coFrames(1)), StartRoutine(owner.AsOwner(), coFrames(3)),
                         StartRoutine(owner.AsOwner(), coFrames(2)));
        log += "all@" + Frame();
    };
    StartRoutine(owner.AsOwner(), coAll());
    RunFrames(loop, 4);
    EXPECT_EQ("done1@1 done2@2 done3@3 all@3", log);

    log.clear();
    StartRoutine(owner.AsOwner(), coAll());
    // None of the three has ended yet, so this coAll stays suspended. No further frame is run,
    // which keeps it out of the log compared below.
    EXPECT_EQ("", log);
    const auto ended = [&]() -> Routine {
        // A routine that ended within its start and an empty handle both count as ended, so
        // WaitAll does not suspend and the text follows in the same call.
        std::vector<RoutineHandle> list{StartRoutine(owner.AsOwner(), coFrames(0)), RoutineHandle()};
        co_await WaitAll(std::move(list));
        log += "allAtOnce";
    };
    StartRoutine(owner.AsOwner(), ended());
    EXPECT_EQ("done0@4 allAtOnce", log);
}

TEST_F(Routines, ResumeInStartOrderAtTheirPlacesInTheFrame)
{
    loop.PhysicsStepHook().Subscribe([&] { log += "step "; });
    loop.SimulationHook().Subscribe([&](float) { log += "simulate "; });
    loop.UpdateHook().Subscribe([&] { log += "update "; });
    loop.AnimationHook().Subscribe([&] { log += "animate "; });
    loop.RenderHook().Subscribe([&] { log += "render "; });
    // Held through a Ref so that IsAlive can still be asked after the object has been destroyed.
    const Ref<GameObject> doomed(GameObject::Create("doomed"));
    // Destruction is only requested here and happens at the end of the frame, after the routines
    // waiting for that point have run.
    Destroy(doomed.Get());
    auto coPlaces = [&]() -> Routine {
        co_await WaitForFixedUpdate();
        log += "afterStep(" + std::to_string(Time::PhysicsTime()) + ") ";
        co_await WaitForEndOfFrame();
        log += doomed.IsAlive() ? "endOfFrameBeforeDestruction" : "endOfFrameTooLate";
    };
    auto coNext = [&](const char* name) -> Routine {
        co_await NextFrame();
        log += name;
        log += " ";
    };
    StartRoutine(owner.AsOwner(), coNext("first"));
    StartRoutine(owner.AsOwner(), coPlaces());
    StartRoutine(owner.AsOwner(), coNext("second"));
    // A frame of 0.04 s holds two physics steps of 0.02 s. The routine waiting for a fixed update
    // resumes after the first of them, hence the logged 0.020000. The two NextFrame routines
    // resume between update and animation in start order, although coPlaces was started between
    // them.
    RunFrames(loop, 1, 0.04);
    EXPECT_EQ("step simulate afterStep(0.020000) step simulate update first second animate render "
              "endOfFrameBeforeDestruction",
              log);
    EXPECT_FALSE(doomed.IsAlive());
}

TEST_F(Routines, ConditionWaitsGoOnAtOnceWhenTheyHoldAndAreCheckedOncePerFrame)
{
    bool open = false;
    int checks = 0;
    auto coGate = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        log += "open@" + Frame() + " ";
        co_await WaitWhile([&] { return !open; });
        log += "stillOpen@" + Frame();
    };
    StartRoutine(owner.AsOwner(), coGate());
    // The condition is tested once on reaching the await; the two closed frames below add one test
    // each, making 3.
    EXPECT_EQ(1, checks);
    RunFrames(loop, 2, 0.01);
    EXPECT_EQ(3, checks);
    open = true;
    RunFrames(loop, 1, 0.01);
    // Both waits finish in frame 3: the first sees the gate open, and the second finds its
    // condition already false and does not suspend.
    EXPECT_EQ("open@3 stillOpen@3", log);
}

TEST_F(Routines, AwaitingAnAsyncOperationGoesOnInTheFirstFrameItIsDone)
{
    struct Operation : AsyncOperation {
        bool done = false;
        bool IsDone() const override { return done; }
        float Progress() const override { return done ? 1.0f : 0.5f; }
    };
    Operation loading;
    auto coLoad = [&]() -> Routine {
        co_await loading;
        log += "loaded@" + Frame();
    };
    StartRoutine(owner.AsOwner(), coLoad());
    // The operation is unfinished in frames 1 and 2. It is marked done between frames, so frame 3
    // is the first that can notice; frame 4 shows that the routine doesn't log twice.
    RunFrames(loop, 2);
    loading.done = true;
    RunFrames(loop, 2);
    EXPECT_EQ("loaded@3", log);
}

namespace {
// The first two change just the owner's state, which the scheduler has to notice; the last two
// stop the routine directly.
enum class OwnerChange { Disabled, Destroyed, AllStopped, StoppedByHandle };
class RoutinesStopWhen : public testing::TestWithParam<OwnerChange> {};
} // namespace

TEST_P(RoutinesStopWhen, TheOwnerChangesAndRunNoMoreCode)
{
    FrameLoop loop;
    Owner owner;
    int segments = 0;
    bool frameDestroyed = false;
    auto coForever = [&]() -> Routine {
        FrameGuard guard{&frameDestroyed};
        for (;;) {
            ++segments;
            co_await NextFrame();
        }
    };
    const RoutineHandle handle = StartRoutine(owner.AsOwner(), coForever());
    RunFrames(loop, 2);
    // One segment ran at the start and one in each of the two frames.
    ASSERT_EQ(3, segments);
    switch (GetParam()) {
    case OwnerChange::Disabled: owner.enabled = false; break;
    case OwnerChange::Destroyed: owner.Destroy(); break;
    case OwnerChange::AllStopped:
        // A direct stop must destroy the suspended frame before the call returns. For a disabled
        // or destroyed owner this is checked after further frames have run.
        StopAllRoutines(owner);
        EXPECT_TRUE(frameDestroyed);
        break;
    case OwnerChange::StoppedByHandle:
        handle.Stop();
        EXPECT_TRUE(frameDestroyed);
        break;
    }
    RunFrames(loop, 2);
    EXPECT_EQ(3, segments);
    EXPECT_TRUE(frameDestroyed);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(0u, loop.Routines().RunningCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutinesStopWhen,
                         testing::Values(OwnerChange::Disabled, OwnerChange::Destroyed, OwnerChange::AllStopped,
                                         OwnerChange::StoppedByHandle));

TEST_F(Routines, ARoutineThatDisablesItsOwnStartsNoNestedRoutineAndRunsNoFurther)
{
    bool nestedRan = false;
    auto coNested = [&]() -> Routine {
        nestedRan = true;
        co_return;
    };
    auto coSelfStopping = [&]() -> Routine {
        co_await NextFrame();
        owner.enabled = false;
        // The routine stops itself while its own code is running. That segment continues to its
        // next co_await, where it ends without starting coNested, so restOfSegment is logged and
        // never is not.
        StopAllRoutines(owner);
        log += "restOfSegment ";
        co_await coNested();
        log += "never";
    };
    StartRoutine(owner.AsOwner(), coSelfStopping());
    RunFrames(loop, 3);
    EXPECT_EQ("restOfSegment ", log);
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(0u, loop.Routines().RunningCount());
}

TEST_F(Routines, StoppingTheOuterStopsTheNestedButNotRoutinesItWaitsFor)
{
    int nestedSegments = 0;
    int independentSegments = 0;
    // Takes its counter as a reference parameter and captures nothing, so one lambda can serve
    // both routines.
    auto coCount = [](int& segments) -> Routine {
        for (;;) {
            ++segments;
            co_await NextFrame();
        }
    };
    // Awaiting a Routine directly makes it part of the outer one, so stopping the outer ends it
    // after its first segment.
    auto coOuter = [&]() -> Routine { co_await coCount(nestedSegments); };
    // Here the inner routine is started in its own right and only its handle is awaited. Stopping
    // the waiting routine leaves it running: one segment at the start and two in the frames make
    // 3.
    auto coWaiting = [&]() -> Routine { co_await StartRoutine(owner.AsOwner(), coCount(independentSegments)); };
    const RoutineHandle outer = StartRoutine(owner.AsOwner(), coOuter());
    const RoutineHandle waiting = StartRoutine(owner.AsOwner(), coWaiting());
    outer.Stop();
    waiting.Stop();
    RunFrames(loop, 2);
    EXPECT_EQ(1, nestedSegments);
    EXPECT_EQ(3, independentSegments);
}

TEST_F(Routines, AnEscapingExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    Log::SetEcho(false);
    std::vector<std::string> exceptions;
    // Collects exception messages alone; other log types are ignored.
    const auto token = Log::MessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Exception) {
            exceptions.push_back(text);
        }
    });
    auto coThrows = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    };
    auto coWaitsForIt = [&]() -> Routine {
        // For the waiting routine a failed routine counts as ended, so it goes on in frame 1, the
        // frame of the throw, and can wait again.
        co_await StartRoutine(owner.AsOwner(), coThrows());
        log += "wentOn@" + Frame() + " ";
        co_await NextFrame();
        log += "still@" + Frame();
    };
    StartRoutine(owner.AsOwner(), coWaitsForIt());
    RunFrames(loop, 2);
    // Comes before the ASSERT, which leaves the test on failure: the handler refers to the local
    // vector and must not stay subscribed after it.
    Log::MessageReceived().Unsubscribe(token);
    Log::SetEcho(true);
    ASSERT_EQ(1u, exceptions.size());
    EXPECT_NE(std::string::npos, exceptions[0].find("routine broke"));
    EXPECT_EQ("wentOn@1 still@2", log);
}

TEST_F(Routines, StartingOnAnInactiveOwnerIsRefusedAndRunsNothing)
{
    Log::SetEcho(false);
    bool ran = false;
    auto coAny = [&]() -> Routine {
        ran = true;
        co_return;
    };
    owner.enabled = false;
    const RoutineHandle handle = StartRoutine(owner.AsOwner(), coAny());
    Log::SetEcho(true);
    // Not even the first segment may run, although it normally runs inside StartRoutine.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, DestroyingTheFrameLoopDestroysSuspendedFrames)
{
    bool frameDestroyed = false;
    {
        FrameLoop inner;
        auto coWaits = [&]() -> Routine {
            // The guard keeps its own pointer to the flag, and the flag is declared outside this
            // block, so both are valid when inner is destroyed at the closing brace with the 100 s
            // wait still pending.
            FrameGuard guard{&frameDestroyed};
            co_await WaitForSeconds(100.0f);
        };
        StartRoutine(owner.AsOwner(), coWaits());
    }
    EXPECT_TRUE(frameDestroyed);
}

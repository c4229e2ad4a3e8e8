/*
 * Checks that a routine started by a Behaviour ends when the behaviour is disabled, deactivated or
 * destroyed, and that a disabled behaviour cannot start one. A Counter starts an endless routine
 * in Awake, which records its progress in a Tally owned by the test. The test runs frames, applies
 * one change from the parameter table, then compares the segment count and the guard's flag, which
 * stay readable once the Counter is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTest.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

struct Tally {
    int segments = 0;
    bool frameDestroyed = false;
};

// Sits inside the coroutine frame as a local, so its destructor reports the destruction of a frame
// whose endless loop never returns.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Counts, in a tally that outlives it, the segments of a routine it starts in Awake.
class Counter : public Behaviour {
public:
    Tally* tally = nullptr;
    RoutineHandle routine;

protected:
    void Awake() override { routine = StartRoutine(*this, CoCount()); }

private:
    Routine CoCount()
    {
        FrameGuard guard{&tally->frameDestroyed};
        for (;;) {
            ++tally->segments;
            co_await NextFrame();
        }
    }
};

struct OwnerCase {
    const char* name;
    std::function<void(Counter&)> change;
    // Destroy waits for the end of the frame, so the routine runs once more before it stops.
    int segmentsAfter;
};

class RoutinesOfABehaviour : public scene_test::SceneTest, public testing::WithParamInterface<OwnerCase> {};

// The running time follows from the frame count: 0.1 for the first frame, 0.2 for the second.
void RunFrame(FrameLoop& loop) { loop.RunFrame(0.1, 0.1 * static_cast<double>(loop.GetClock().FrameCount() + 1)); }

Counter* CreateCounter(Tally& tally)
{
    GameObject* object = GameObject::Create("counter");
    // Awake must not run before tally is set, since the first segment of CoCount already
    // dereferences it. Keeping the object inactive delays Awake until SetActive(true).
    object->SetActive(false);
    Counter* counter = object->AddComponent<Counter>();
    counter->tally = &tally;
    object->SetActive(true);
    return counter;
}

} // namespace

TEST_P(RoutinesOfABehaviour, StopWhenItIsDisabledOrDestroyedAndNeverResumeAfter)
{
    FrameLoop loop;
    Tally tally;
    Counter* counter = CreateCounter(tally);
    // Copied out because the Counter that holds the handle may be destroyed by the change below.
    const RoutineHandle routine = counter->routine;
    EXPECT_EQ(1, tally.segments);
    RunFrame(loop);
    EXPECT_EQ(2, tally.segments);
    GetParam().change(*counter);
    // Three of the changes destroy the routine's frame before they return. The delayed Destroy
    // leaves it alive for one more segment, so that case ends at 2 + 1 = 3.
    EXPECT_EQ(GetParam().segmentsAfter == 0, tally.frameDestroyed);
    RunFrame(loop);
    RunFrame(loop);
    EXPECT_EQ(2 + GetParam().segmentsAfter, tally.segments);
    EXPECT_TRUE(tally.frameDestroyed);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(0u, loop.Routines().RunningCount());
}

// A plain TEST_F may share the parameterised fixture as long as it does not call GetParam, which
// has no value here.
TEST_F(RoutinesOfABehaviour, StartingOnADisabledBehaviourIsRefused)
{
    FrameLoop loop;
    Tally tally;
    Counter* counter = CreateCounter(tally);
    counter->SetEnabled(false);
    Log::SetEcho(false);
    // The lambda is a temporary, and a coroutine reaches captures through its closure, so the
    // tally is passed as a parameter instead of being captured.
    const RoutineHandle refused = StartRoutine(*counter, [](Tally& t) -> Routine {
        ++t.segments;
        co_return;
    }(tally));
    Log::SetEcho(true);
    EXPECT_FALSE(refused.IsRunning());
    // The one segment is the Counter's own from Awake; the refused body added nothing.
    EXPECT_EQ(1, tally.segments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutinesOfABehaviour,
    testing::Values(OwnerCase{"Disabled", [](Counter& c) { c.SetEnabled(false); }, 0},
                    OwnerCase{"Deactivated", [](Counter& c) { c.GetGameObject()->SetActive(false); }, 0},
                    OwnerCase{"DestroyedAtEndOfFrame", [](Counter& c) { Destroy(c.GetGameObject()); }, 1},
                    OwnerCase{"DestroyedAtOnce", [](Counter& c) { DestroyImmediate(c.GetGameObject()); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

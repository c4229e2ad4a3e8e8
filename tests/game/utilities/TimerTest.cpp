/*
 * Drives two timers by hand and checks their callbacks, rates and clocks. Timer has two ways to
 * measure: it adds up step lengths in accumulating mode, or otherwise takes the difference between
 * a clock and its start time. A step reads the engine's time values, so a frame must run before
 * the timer is stepped. The fixture writes the callbacks to a journal to show their order, and the
 * last test covers AccumulateTimer, which is fed its time directly and needs no frame.
 */
#include "game/utilities/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/utilities/AccumulateTimer.h"

using engine::Time;
using Utilities::AccumulateTimer;
using Utilities::Timer;
using Entries = std::vector<std::string>;

namespace {

// A running frame loop whose frames are as long as asked, and a timer whose callbacks write
// to a journal.
class TimerTest : public ::testing::Test {
protected:
    engine::FrameLoop loop;
    // A running sum, because frames within one test may differ in length and the loop is given the
    // total.
    double realTime = 0.0;
    Timer timer;
    Entries journal;
    std::vector<float> updates;

    void SetUp() override
    {
        // Frames of up to one second keep their full length, so the expected times can be added up
        // directly.
        Time::SetMaximumFrameStep(1.0f);
        timer.OnStarted.Subscribe([this] { journal.push_back("started"); });
        timer.OnUpdate.Subscribe([this](float rate) {
            journal.push_back("update");
            updates.push_back(rate);
        });
        timer.OnCompleted.Subscribe([this] { journal.push_back("completed"); });
    }

    void Frame(double dt)
    {
        realTime += dt;
        loop.RunFrame(dt, realTime);
    }

    // One frame of dt, then the timer's frame step.
    bool Step(double dt)
    {
        // The order matters: the timer reads the delta and clocks this frame sets.
        Frame(dt);
        return timer.ManualUpdate();
    }
};

} // namespace

TEST_F(TimerTest, NewTimerIsIdleAndItsStepsDoNothing)
{
    EXPECT_EQ(0.0f, timer.Rate());
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_FALSE(timer.IsCompleted());
    EXPECT_EQ(1.0f, timer.Duration());
    // A step returns true only when it completes the run, so an idle timer answers false.
    EXPECT_FALSE(Step(0.5));
    EXPECT_FALSE(timer.ManualFixedUpdate());
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimerTest, AccumulatedRunCompletesOnTheThirdStepAndStaysComplete)
{
    timer.SetAccMode(true);
    timer.Start();
    std::vector<bool> results;
    for (int i = 0; i < 4; ++i) {
        results.push_back(Step(0.4));
    }
    // The sums are 0.4, 0.8 and 1.2 against a duration of 1, so the third step completes. The
    // fourth reports false, as completion is announced once.
    EXPECT_EQ((std::vector<bool>{false, false, true, false}), results);
    // The completing step sends no update, so listeners do not get a last call with 1 and must use
    // the completed event for their final state.
    ASSERT_EQ(2u, updates.size());
    EXPECT_FLOAT_EQ(0.4f, updates[0]);
    EXPECT_FLOAT_EQ(0.8f, updates[1]);
    EXPECT_EQ((Entries{"started", "update", "update", "completed"}), journal);
    EXPECT_EQ(1.0f, timer.Rate());
    EXPECT_TRUE(timer.IsCompleted());
    EXPECT_LE(timer.RemainingTime(), 0.0f);

    timer.Stop();
    EXPECT_FALSE(timer.IsCompleted());
    EXPECT_EQ(0.0f, timer.Rate());
}

TEST_F(TimerTest, DelayGivesNegativeUpdatesWhileRateReadsZero)
{
    timer.SetAccMode(true);
    timer.SetDelay(0.5f);
    timer.Start();
    EXPECT_EQ(0.0f, timer.Rate());
    // The remaining time includes the delay: 1 + 0.5.
    EXPECT_FLOAT_EQ(1.5f, timer.RemainingTime());

    Step(0.25);
    EXPECT_TRUE(timer.IsDelaying());
    EXPECT_EQ(0.0f, timer.Rate());
    Step(0.25);
    EXPECT_FALSE(timer.IsDelaying());
    EXPECT_EQ(0.0f, timer.Rate());
    // Elapsed time starts at -0.5 and rises by 0.25 a step. Update handlers receive the raw
    // quotient, -0.25 and then 0, while Rate is held at zero, so a handler must cope with negative
    // values.
    EXPECT_EQ((std::vector<float>{-0.25f, 0.0f}), updates);
    Step(0.25);
    EXPECT_FLOAT_EQ(0.25f, timer.Rate());
}

TEST_F(TimerTest, LoopingTimerRestartsInsideItsCompletingStepWithTheDelayAgain)
{
    timer.SetAccMode(true);
    timer.SetDelay(0.5f);
    timer.EnabledLoop(true);
    timer.Start();
    // Elapsed time goes from -0.5 to 0.5, still short of the duration of 1.
    EXPECT_FALSE(Step(1.0));
    journal.clear();
    // Elapsed time reaches 1.25, so the run completes and starts again within this one call. The
    // step still returns true, although IsCompleted is already false afterwards.
    EXPECT_TRUE(Step(0.75));
    EXPECT_EQ((Entries{"completed", "started"}), journal);
    EXPECT_FALSE(timer.IsCompleted());
    EXPECT_EQ(0.0f, timer.Rate());
    // The overshoot of 0.25 is dropped.
    EXPECT_EQ(-0.5f, timer.ElapsedTime());
}

TEST_F(TimerTest, StopInTheDelayStillReadsDelayingAndLaterStepsDoNothing)
{
    timer.SetAccMode(true);
    timer.SetDelay(1.0f);
    timer.Start();
    Step(0.25);
    timer.Stop();
    journal.clear();
    // IsDelaying alone cannot tell a running delay from a stopped one; IsStarted has to be asked
    // as well.
    EXPECT_TRUE(timer.IsDelaying());
    EXPECT_EQ(0.0f, timer.Rate());
    EXPECT_FALSE(Step(2.0));
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimerTest, StartedHandlerMaySetTheDelayOfTheRunBeingStarted)
{
    // The delay is read after the started event has fired, so a handler can still change it for
    // this run.
    timer.OnStarted.Subscribe([this] { timer.SetDelay(0.3f); });
    timer.Start();
    EXPECT_FLOAT_EQ(-0.3f, timer.ElapsedTime());
}

TEST_F(TimerTest, TimeScaleZeroStopsClockedAndScaledRunsButNotUnscaledOnes)
{
    struct Case {
        const char* name;
        bool accMode;
        bool unscaled;
        // The rate expected after two frames of 0.25 s with the time scale at zero.
        float rateAfter;
    };
    const Case cases[] = {
        {"clock difference", false, false, 0.0f},
        {"clock difference ignores the unscaled flag", false, true, 0.0f},
        {"accumulated scaled", true, false, 0.0f},
        {"accumulated unscaled", true, true, 0.5f},
    };
    for (const Case& c : cases) {
        Timer paused;
        paused.SetAccMode(c.accMode);
        paused.SetUseUnscaledTime(c.unscaled);
        // The previous case left the scale at zero, so it has to be restored before the run
        // starts.
        Time::SetTimeScale(1.0f);
        Frame(0.1);
        paused.Start();
        Time::SetTimeScale(0.0f);
        Frame(0.25);
        paused.ManualUpdate();
        Frame(0.25);
        paused.ManualUpdate();
        // Only the last case moves: 0.25 + 0.25 over a duration of 1 gives 0.5. The unscaled flag
        // has no effect without accumulation, since both clocks that mode compares stand still.
        EXPECT_FLOAT_EQ(c.rateAfter, paused.Rate()) << c.name;
    }
}

TEST_F(TimerTest, ClockDifferenceRunMeasuresTheFrameClockSinceThePhysicsStart)
{
    // Five physics steps of 0.02 s fit in the frame, so the physics clock lags by 0.01 s.
    Frame(0.11);
    timer.Start();
    // Start takes the physics clock, but ManualUpdate measures with the frame clock, so the first
    // step already shows 0.11 - 0.1 = 0.01 s.
    EXPECT_NEAR(0.1f, timer.StartTime(), 1e-6f);
    timer.ManualUpdate();
    EXPECT_NEAR(0.01f, timer.ElapsedTime(), 1e-6f);
    Step(0.5);
    EXPECT_NEAR(0.51f, timer.ElapsedTime(), 1e-6f);

    // A positive start counts the time since that moment on the first step.
    Timer early;
    early.Start(0.5f);
    EXPECT_EQ(0.5f, early.StartTime());
    // The frame clock stands at 0.11 + 0.5 = 0.61, which is 0.11 past the given start.
    early.ManualUpdate();
    EXPECT_NEAR(0.11f, early.ElapsedTime(), 1e-6f);
}

TEST_F(TimerTest, PhysicsStepsUseThePhysicsClockAndFixedStep)
{
    Frame(0.1);
    timer.SetAccMode(true);
    timer.SetUseUnscaledTime(true);
    timer.Start();
    timer.ManualFixedUpdate();
    // A physics step adds the fixed step even though the unscaled flag is set.
    EXPECT_FLOAT_EQ(Time::FixedStep(), timer.ElapsedTime());

    Timer clocked;
    clocked.Start();
    Frame(0.2);
    clocked.ManualFixedUpdate();
    // Start and step both use the physics clock here, so the 0.2 s frame shows without the lag a
    // frame step would have.
    EXPECT_NEAR(0.2f, clocked.ElapsedTime(), 1e-5f);
}

TEST_F(TimerTest, OffsetPastTheStartStopsTheTimerFromAdvancing)
{
    Frame(0.5);
    timer.Start();
    // The offset is one second larger than the start time. After it the timer no longer counts as
    // started, so later steps call no handler.
    timer.OffsetTime(timer.StartTime() + 1.0f);
    EXPECT_FALSE(timer.IsStarted());
    journal.clear();
    EXPECT_FALSE(Step(0.5));
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimerTest, ZeroDurationCompletesOnTheFirstStepThatAddsTime)
{
    Timer instant(0.0f);
    instant.SetAccMode(true);
    instant.Start();
    Time::SetTimeScale(0.0f);
    Frame(0.1);
    // A duration of zero is not complete at once: the elapsed time must rise above zero, and at
    // scale zero the step adds nothing. Rate must give zero here and not the result of 0 / 0.
    EXPECT_FALSE(instant.ManualUpdate());
    EXPECT_EQ(0.0f, instant.Rate());
    Time::SetTimeScale(1.0f);
    Frame(0.1);
    EXPECT_TRUE(instant.ManualUpdate());
}

TEST_F(TimerTest, OneOffCallbacksRunAfterTheFieldCallbacks)
{
    timer.SetAccMode(true);
    timer.Start();
    Frame(0.5);
    timer.ManualUpdate([this](float rate) { journal.push_back("once update " + std::to_string(rate).substr(0, 3)); });
    Frame(0.5);
    // The empty first argument stands for no one-off update callback and must be accepted.
    timer.ManualUpdate({}, [this] { journal.push_back("once completed"); });
    EXPECT_EQ((Entries{"started", "update", "once update 0.5", "completed", "once completed"}), journal);
}

TEST_F(TimerTest, UpdateHandlerThatStopsTheTimerPreventsCompletion)
{
    timer.SetAccMode(true);
    timer.OnUpdate.Subscribe([this](float) { timer.Stop(); });
    timer.Start();
    // The step must look at the timer again after the update handlers. Half the duration has
    // passed, and the stop made inside the handler has to hold once the step returns.
    EXPECT_FALSE(Step(0.5));
    EXPECT_FALSE(timer.IsStarted());
}

TEST_F(TimerTest, AccumulateTimerFiresOnceAfterPassingItsDuration)
{
    int fired = 0;
    AccumulateTimer countdown(1.0f, [&fired] { ++fired; });
    // Time passed in before Begin is ignored, however long it is.
    countdown.Update(5.0f);
    EXPECT_EQ(0, fired);

    countdown.Begin();
    countdown.Update(0.5f);
    countdown.Update(0.5f);
    // The total is exactly 1.0, which is not enough: the duration must be exceeded. The next step
    // reaches 1.5 and fires, and the one after it must not fire again.
    EXPECT_EQ(0, fired);
    countdown.Update(0.5f);
    countdown.Update(0.5f);
    EXPECT_EQ(1, fired);
    EXPECT_TRUE(countdown.IsElapsed());

    countdown.Begin();
    EXPECT_FALSE(countdown.IsElapsed());
    countdown.Update(0.99f);
    // A plain sum would stand at -0.01, yet the callback has to fire, so a negative step does not
    // wind the timer back.
    countdown.Update(-1.0f);
    EXPECT_EQ(2, fired);
    // An empty callback is refused at construction, not when the time runs out.
    EXPECT_THROW(AccumulateTimer(1.0f, {}), engine::ProgrammingError);
}

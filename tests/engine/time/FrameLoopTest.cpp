/*
 * Drives FrameLoop with hand-fed frame lengths and checks the clocks that Time exposes, the number
 * of physics steps and the order of the stages. RunFrame takes the length of the frame and the
 * real time since the start; the scaled and capped length moves the frame clock, and physics then
 * runs in fixed steps as long as it does not pass that clock. Time and Log are reached through
 * static calls, so their state is shared between tests: a new FrameLoop resets the clocks, whereas
 * log settings have to be put back by hand.
 */
#include "engine/time/FrameLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTest.h"
#include "engine/core/ProgrammingError.h"
#include "engine/time/Time.h"

using engine::FrameLoop;
using engine::Time;

namespace {

// Works out the real time from the frame about to run: FrameCount still holds the previous frame,
// so the first call passes 1 * dt. Calls on one loop should keep the same dt, or the real time
// would jump.
void RunFrame(FrameLoop& loop, double dt) { loop.RunFrame(dt, static_cast<double>(Time::FrameCount() + 1) * dt); }

struct ClockCase {
    const char* name;
    float timeScale;
    double dt;
    float maximumFrameStep;
    // One digit for each frame, so a case must stay below ten steps a frame for the string to line
    // up.
    const char* stepsInFramesOneToTwelve;
    // Game time added by each frame: min(dt, maximumFrameStep) * timeScale. The cap comes before
    // the scale: 0.25 capped to 0.1 and scaled by 0.2 gives 0.02, while scaling first would give
    // 0.05 and never meet the cap.
    double scaledDelta;
    int stepsAfter600Frames;
};

// At 60 Hz and scale 1 a frame adds 0.01667 s against a step of 0.02 s, so frame 1 has no step,
// frames 2 to 6 have one each and frame 7 has none again: five steps in six frames, or 500 in 600.
const ClockCase kClockCases[] = {
    {"60HzAtScale1", 1.0f, 1.0 / 60.0, 1.0f / 3.0f, "011111011111", 1.0 / 60.0, 500},
    {"60HzAtScale0.2", 0.2f, 1.0 / 60.0, 1.0f / 3.0f, "000001000001", 1.0 / 300.0, 100},
    {"60HzAtScale0", 0.0f, 1.0 / 60.0, 1.0f / 3.0f, "000000000000", 0.0, 0},
    {"SlowFramesCappedAtScale1", 1.0f, 0.25, 0.1f, "555555555555", 0.1, 3000},
    {"SlowFramesCappedAtScale0.2", 0.2f, 0.25, 0.1f, "111111111111", 0.02, 600},
    {"SlowFramesCappedAtScale0", 0.0f, 0.25, 0.1f, "000000000000", 0.0, 0},
};

class FrameLoopClocks : public testing::TestWithParam<ClockCase> {};

} // namespace

TEST_P(FrameLoopClocks, StepsPhysicsAsScaledTimeAccumulatesAndKeepsItBehindTheFrameClock)
{
    const ClockCase& c = GetParam();
    FrameLoop loop;
    // The settings follow the construction of the loop, because a new loop puts the clocks back to
    // their defaults.
    Time::SetTimeScale(c.timeScale);
    Time::SetMaximumFrameStep(c.maximumFrameStep);
    int steps = 0;
    loop.PhysicsStepHook().Subscribe([&] { ++steps; });

    std::string stepsPerFrame;
    for (int frame = 1; frame <= 600; ++frame) {
        const int before = steps;
        RunFrame(loop, c.dt);
        if (frame <= 12) {
            stepsPerFrame += std::to_string(steps - before);
        }
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(frame, Time::FrameCount());
        ASSERT_NEAR(frame * c.scaledDelta, Time::FrameTimeAsDouble(), 1e-9);
        // Compared with a product, not a running sum, so rounding error that piled up over
        // thousands of steps would fail here.
        ASSERT_DOUBLE_EQ(steps * 0.02, Time::PhysicsTimeAsDouble());
        ASSERT_LE(Time::PhysicsTimeAsDouble(), Time::FrameTimeAsDouble());
        ASSERT_FLOAT_EQ(static_cast<float>(c.scaledDelta), Time::DeltaTime());
        // The unscaled delta ignores the cap as well as the scale: a 0.25 s frame reports 0.25
        // even where the cap is 0.1.
        ASSERT_FLOAT_EQ(static_cast<float>(c.dt), Time::UnscaledDeltaTime());
        ASSERT_DOUBLE_EQ(frame * c.dt, Time::RealTimeSinceStartAsDouble());
    }
    EXPECT_EQ(c.stepsInFramesOneToTwelve, stepsPerFrame);
    EXPECT_EQ(c.stepsAfter600Frames, steps);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameLoopClocks, testing::ValuesIn(kClockCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names, so "60HzAtScale0.2" becomes "60HzAtScale02".
                             std::erase(name, '.');
                             return name;
                         });

namespace {
class FrameLoopStages : public scene_test::SceneTest {};
} // namespace

TEST_F(FrameLoopStages, RunInFrameOrder)
{
    FrameLoop loop;
    std::vector<std::string>& journal = Journal();
    // Makes a callback that journals a fixed text. It keeps only the pointer, which is fine for
    // string literals as they live as long as the program.
    const auto note = [&journal](const char* entry) { return [&journal, entry] { journal.push_back(entry); }; };
    loop.InputHook().Subscribe(note("input"));
    loop.PhysicsStepHook().Subscribe(note("stepHook"));
    loop.SimulationHook().Subscribe([&](float step) { journal.push_back("simulate " + std::to_string(step)); });
    loop.UpdateHook().Subscribe(note("updateHook"));
    loop.AnimationHook().Subscribe(note("animate"));
    loop.LateUpdateHook().Subscribe(note("lateHook"));
    loop.RenderHook().Subscribe(note("render"));
    scene_test::Recorder* recorder = scene_test::Recorded("b");
    // Destroys the object in the middle of the frame. OnDisable and OnDestroy are expected only
    // after "render", so the destruction waits until the stages are over.
    recorder->hooks["LateUpdate"] = [recorder] { engine::Destroy(recorder->GetGameObject()); };
    // Drops whatever was journaled during set-up, so that the list below starts with the frame
    // itself.
    journal.clear();
    // 0.04 s holds exactly two steps of 0.02 s, which shows that FixedUpdate, the step hook and
    // the simulation repeat as a group and are not batched by stage.
    loop.RunFrame(0.04, 0.04);
    EXPECT_EQ((std::vector<std::string>{"input", "b.Start", "b.FixedUpdate", "stepHook", "simulate 0.020000",
                                        "b.FixedUpdate", "stepHook", "simulate 0.020000", "b.Update", "updateHook",
                                        "animate", "b.LateUpdate", "lateHook", "render", "b.OnDisable",
                                        "b.OnDestroy"}),
              journal);
}

TEST(FrameLoop, PhysicsStepCallbacksSeeThePhysicsClockAndTheFixedStep)
{
    FrameLoop loop;
    std::vector<double> frameTimes;
    std::vector<float> deltas;
    loop.PhysicsStepHook().Subscribe([&] {
        frameTimes.push_back(Time::FrameTimeAsDouble());
        deltas.push_back(Time::DeltaTime());
    });
    // Two steps fit into 0.05 s and 0.01 s is left over. During the steps FrameTime and DeltaTime
    // answer with the physics values; once the frame is over they are back to 0.05.
    loop.RunFrame(0.05, 0.05);
    EXPECT_EQ((std::vector<double>{0.02, 0.04}), frameTimes);
    EXPECT_EQ((std::vector<float>{0.02f, 0.02f}), deltas);
    EXPECT_DOUBLE_EQ(0.05, Time::FrameTimeAsDouble());
    EXPECT_FLOAT_EQ(0.05f, Time::DeltaTime());
}

TEST(FrameLoop, EveryPhysicsStepRaisesTheSimulationHookWithTheFixedStep)
{
    FrameLoop loop;
    int steps = 0;
    std::vector<float> simulated;
    loop.PhysicsStepHook().Subscribe([&] { ++steps; });
    loop.SimulationHook().Subscribe([&](float step) { simulated.push_back(step); });
    loop.RunFrame(0.1, 0.1);
    EXPECT_EQ(5, steps);
    EXPECT_EQ(std::vector<float>(5, 0.02f), simulated);
    EXPECT_DOUBLE_EQ(0.1, Time::PhysicsTimeAsDouble());
}

TEST(FrameLoop, ChangingTheFixedStepKeepsThePhysicsClockContinuous)
{
    FrameLoop loop;
    loop.RunFrame(0.1, 0.1);
    // Physics stands at 0.1 after five steps. Two steps of 0.05 then bring it to 0.2; a clock
    // computed as step count times current step would jump to 0.35.
    Time::SetFixedStep(0.05f);
    int steps = 0;
    loop.PhysicsStepHook().Subscribe([&] { ++steps; });
    loop.RunFrame(0.1, 0.2);
    EXPECT_EQ(2, steps);
    EXPECT_DOUBLE_EQ(0.2, Time::PhysicsTimeAsDouble());
    EXPECT_FLOAT_EQ(0.05f, Time::FixedStep());
}

TEST(FrameLoop, AStageThatThrowsIsLoggedAndTheFrameGoesOn)
{
    engine::Log::SetEcho(false);
    FrameLoop loop;
    std::vector<std::string> exceptions;
    const auto token = engine::Log::MessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) {
                exceptions.push_back(text);
            }
        });
    bool rendered = false;
    loop.UpdateHook().Subscribe([] { throw std::runtime_error("broken update"); });
    loop.RenderHook().Subscribe([&] { rendered = true; });
    loop.RunFrame(1.0 / 60.0, 1.0 / 60.0);
    // The callback refers to locals of this test, so it is removed before the ASSERT below, which
    // could return early and leave it subscribed.
    engine::Log::MessageReceived().Unsubscribe(token);
    engine::Log::SetEcho(true);
    ASSERT_EQ(1u, exceptions.size());
    EXPECT_NE(std::string::npos, exceptions[0].find("broken update"));
    EXPECT_TRUE(rendered);
}

TEST(FrameLoop, RejectsClockSettingsThatWouldRunTimeBackwardsOrStall)
{
    FrameLoop loop;
    EXPECT_THROW(Time::SetTimeScale(-1.0f), engine::ProgrammingError);
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for a negative scale would let it through.
    EXPECT_THROW(Time::SetTimeScale(NAN), engine::ProgrammingError);
    EXPECT_THROW(Time::SetFixedStep(0.0f), engine::ProgrammingError);
    EXPECT_THROW(Time::SetMaximumFrameStep(-0.1f), engine::ProgrammingError);
    // A rejected value leaves the earlier setting in place.
    EXPECT_FLOAT_EQ(1.0f, Time::TimeScale());
    EXPECT_FLOAT_EQ(0.02f, Time::FixedStep());
}

TEST(FrameLoop, EachLoopStartsWithFreshClocks)
{
    {
        FrameLoop first;
        Time::SetTimeScale(0.5f);
        first.RunFrame(0.1, 0.1);
    }
    FrameLoop second;
    EXPECT_EQ(0, Time::FrameCount());
    EXPECT_FLOAT_EQ(1.0f, Time::TimeScale());
    EXPECT_DOUBLE_EQ(0.0, Time::FrameTimeAsDouble());
}

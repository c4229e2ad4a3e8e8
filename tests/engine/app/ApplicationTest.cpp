/*
 * Runs whole headless applications from command line arguments and checks what they leave behind:
 * frame count, clocks, scripted touches, exit code, error text and state hash. Frame count, time,
 * random seed and scenes are reached through static calls, so each run sets up its own
 * Application, and the helper that runs a wandering object clears the scenes before the next run.
 * Fixed deltas and seeds are what make exact comparisons possible.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"

using engine::Application;
using engine::Input;
using engine::Time;

TEST(Application, HeadlessRunsTheFramesAskedForOnTheFixedDeltaWithItsSeedAndStartMoment)
{
    // Thirty frames of 0.05 s make 1.5 s, the figure behind both time checks below.
    engine::AppOptions options =
        engine::CommandLine::Parse({"--headless", "--playable", "--frames", "30", "--dt", "0.05", "--seed", "7",
                                    "--clock", "2030-01-01T00:00:00Z"});
    const engine::ScriptedInput script = engine::InputScript::Parse(
        R"([{"frame": 3, "id": 0, "phase": "began", "x": 1, "y": 2},
            {"frame": 20, "id": 0, "phase": "ended", "x": 5, "y": 6}])",
        "touches.json");
    Application application(options, script);
    EXPECT_EQ(&application, Application::Current());
    EXPECT_TRUE(Application::IsPlayable());
    EXPECT_EQ(7u, engine::Random::Seed());

    // Phase, x, y, frame of each touch that changed.
    using Change = std::tuple<engine::TouchPhase, float, float, std::int64_t>;
    std::vector<Change> changes;
    // Subscribed before Run so that the first frame is seen too. The lambda holds changes by
    // reference, so the vector has to last until Run returns.
    application.Loop().UpdateHook().Subscribe([&] {
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const engine::Touch touch = Input::GetTouch(i);
            // A touch held between its two script entries is reported as stationary in the frames
            // between; leaving those out keeps just the two scripted changes.
            if (touch.phase != engine::TouchPhase::Stationary) {
                changes.emplace_back(touch.phase, touch.position.x, touch.position.y, Time::FrameCount());
            }
        }
    });
    std::ostringstream out;
    application.Run(out);

    EXPECT_EQ(30, Time::FrameCount());
    EXPECT_DOUBLE_EQ(1.5, Time::RealTimeSinceStartAsDouble());
    EXPECT_EQ((std::vector<Change>{{engine::TouchPhase::Began, 1.0f, 2.0f, 3}, {engine::TouchPhase::Ended, 5.0f, 6.0f, 20}}),
              changes);
    // Adds the 1.5 s as 15 tenths in whole ticks, avoiding floating point. The clock thus starts
    // at the --clock moment and advances with the simulated frames, not with the machine's time.
    const engine::DateTime expectedNow(engine::DateTime::FromCivil(2030, 1, 1).Ticks() +
                                       15 * engine::DateTime::kTicksPerSecond / 10);
    EXPECT_EQ(expectedNow, engine::LocalClock::UtcNow());
}

TEST(Application, ABadInputScriptExitsWithCodeTwoNamingTheFileAndEntry)
{
    const std::string path = testing::TempDir() + "penmarrow_bad_input.json";
    // The stream is a temporary destroyed at the end of this statement, which flushes and closes
    // the file before Main opens it.
    std::ofstream(path) << R"([{"frame": 1, "id": 0, "phase": "began", "x": 1, "y": 2}, {"frame": 1}])";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(2, Application::Main({"--headless", "--frames", "1", "--input", path}, out, err));
    std::remove(path.c_str());
    // Entries count from 0, so the second one is entry 1. It lacks several fields, and the message
    // names the first of them, id.
    EXPECT_EQ("penmarrow: " + path + ": entry 1: missing field 'id'\nRun 'penmarrow --help' for the options.\n",
              err.str());
}

namespace {

// Wanders on random steps, turns on the physics clock and drops a marker every half second.
class Wanderer : public engine::Behaviour {
protected:
    void Start() override { engine::StartRoutine(*this, CoDropMarkers()); }
    void Update() override
    {
        engine::Transform& transform = *GetTransform();
        // The step comes from the seeded generator and is scaled by the frame time, so the path,
        // and with it the hash, depends on the seed and on the number of frames.
        transform.SetPosition(transform.Position() + engine::Vector3(engine::Random::Range(-1.0f, 1.0f),
                                                                     engine::Random::Range(-1.0f, 1.0f), 0.0f) *
                                                         Time::DeltaTime());
    }
    void FixedUpdate() override
    {
        // Set from the physics clock at 90 degrees per second, not accumulated, so the rotation
        // reflects how far that clock has run.
        GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, Time::PhysicsTime() * 90.0f, 0.0f));
    }

private:
    engine::Routine CoDropMarkers()
    {
        // Never finishes by itself. Waiting comes first, so the first marker appears after half a
        // second and not in the first frame.
        for (;;) {
            co_await engine::WaitForSeconds(0.5f);
            engine::GameObject* marker = engine::GameObject::Create("marker");
            marker->GetTransform()->SetPosition(GetTransform()->Position());
        }
    }
};

// The application lives only for this call, and the wanderer is created after it, so the generator
// is already seeded when the object starts moving. The output is returned for comparison.
std::string RunWanderer(const std::vector<std::string>& arguments)
{
    Application application(engine::CommandLine::Parse(arguments));
    engine::GameObject::Create("wanderer")->AddComponent<Wanderer>();
    std::ostringstream out;
    application.Run(out);
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        // The markers are root objects as well, so this removes them along with the wanderer;
        // anything left over would be carried into the next run and could change its hash.
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects()) {
            engine::DestroyImmediate(root);
        }
    }
    return out.str();
}

} // namespace

TEST(Application, StateHashRepeatsForTheSameSeedAndDiffersForAnother)
{
    const std::vector<std::string> arguments = {"--headless", "--frames", "600", "--seed", "1", "--state-hash"};
    const std::string first = RunWanderer(arguments);
    const std::string second = RunWanderer(arguments);
    // Sixteen characters of hash and a line break. Being an assertion, it also ensures that back()
    // is not called on an empty string.
    ASSERT_EQ(17u, first.size());
    EXPECT_EQ('\n', first.back());
    EXPECT_EQ(first, second);
    // Another seed gives another walk, and 599 frames stop one step earlier; if either left the
    // hash unchanged, it would not cover the object's state.
    EXPECT_NE(first, RunWanderer({"--headless", "--frames", "600", "--seed", "2", "--state-hash"}));
    EXPECT_NE(first, RunWanderer({"--headless", "--frames", "599", "--seed", "1", "--state-hash"}));
}

#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/core/Random.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"

using engine::Application;
using engine::Time;

TEST(Application, HeadlessRunsTheFramesAskedForOnTheFixedDeltaWithItsSeedAndStartMoment)
{
    engine::AppOptions options =
        engine::CommandLine::Parse({"--headless", "--playable", "--frames", "30", "--dt", "0.05", "--seed", "7",
                                    "--clock", "2030-01-01T00:00:00Z"});
    const engine::InputScript script = engine::InputScript::Parse(
        R"([{"frame": 3, "id": 0, "phase": "began", "x": 1, "y": 2},
            {"frame": 20, "id": 0, "phase": "ended", "x": 5, "y": 6}])",
        "touches.json");
    Application application(options, script);
    EXPECT_EQ(&application, Application::Current());
    EXPECT_TRUE(Application::IsPlayable());
    EXPECT_EQ(7u, engine::Random::Seed());

    std::vector<std::string> delivered;
    application.ScriptedPointerHook().Subscribe([&](const engine::ScriptedPointerEvent& event) {
        delivered.push_back(std::to_string(event.frame) + "@" + std::to_string(Time::FrameCount()));
    });
    std::ostringstream out;
    application.Run(out);

    EXPECT_EQ(30, Time::FrameCount());
    EXPECT_DOUBLE_EQ(1.5, Time::RealTimeSinceStartAsDouble());
    EXPECT_EQ((std::vector<std::string>{"3@3", "20@20"}), delivered);
    const engine::DateTime expectedNow(engine::DateTime::FromCivil(2030, 1, 1).Ticks() +
                                       15 * engine::DateTime::kTicksPerSecond / 10);
    EXPECT_EQ(expectedNow, engine::LocalClock::UtcNow());
}

TEST(Application, ABadInputScriptExitsWithCodeTwoNamingTheFileAndEntry)
{
    const std::string path = testing::TempDir() + "penmarrow_bad_input.json";
    std::ofstream(path) << R"([{"frame": 1, "id": 0, "phase": "began", "x": 1, "y": 2}, {"frame": 1}])";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(2, Application::Main({"--headless", "--frames", "1", "--input", path}, out, err));
    std::remove(path.c_str());
    EXPECT_EQ("penmarrow: " + path + ": entry 1: missing field 'id'\nRun 'penmarrow --help' for the options.\n",
              err.str());
}

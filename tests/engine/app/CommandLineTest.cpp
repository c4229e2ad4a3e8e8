/*
 * Checks how a list of argument strings becomes the AppOptions a run starts from, and how bad
 * lists end. Accepted lists go straight to CommandLine::Parse and the returned options are
 * inspected. Rejected lists and the help request go through Application::Main instead, since what
 * matters there is the exit code and the text on each stream. Main takes its streams as
 * parameters, so the output is read in process without starting the executable.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/UsageError.h"

using engine::AppOptions;
using engine::CommandLine;
using Arguments = std::vector<std::string>;

TEST(CommandLine, WithoutArgumentsRunsTheDesktopEditionWithTheDefaults)
{
    const AppOptions o = CommandLine::Parse({});
    EXPECT_EQ(engine::Edition::Desktop, o.edition);
    EXPECT_FALSE(o.playable);
    // Unset is different from 0, which the next test accepts as a frame count of its own.
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_DOUBLE_EQ(1.0 / 60.0, o.frameDelta);
    EXPECT_EQ(0u, o.seed);
    // The default clock is a fixed moment rather than the host's time, so runs without --clock
    // start from the same date.
    EXPECT_EQ(engine::DateTime::FromCivil(2026, 1, 1), o.clockStart);
    EXPECT_EQ(720, o.width);
    EXPECT_EQ(1280, o.height);
    EXPECT_FALSE(o.stateHash);
    EXPECT_FALSE(o.renderEveryFrame);
    EXPECT_FALSE(o.help);
}

TEST(CommandLine, ReadsEachOption)
{
    struct Case {
        Arguments arguments;
        std::function<bool(const AppOptions&)> holds;
    };
    // The seed 18446744073709551615 is 2^64 - 1, so it fails if read through a signed 64-bit
    // integer. The clock 07:08:09+01:00 must come out as 06:08:09, moved to UTC. The exact match
    // on 0.05 fails if the value passes through a float. --screenshot comes with --frames because
    // it is refused alone, and of two --seed values the last one counts.
    const Case cases[] = {
        {{"--headless"}, [](const AppOptions& o) { return o.edition == engine::Edition::Headless; }},
        {{"--playable"}, [](const AppOptions& o) { return o.playable; }},
        {{"--frames", "600"}, [](const AppOptions& o) { return o.frames == 600; }},
        {{"--frames", "0"}, [](const AppOptions& o) { return o.frames == 0; }},
        {{"--dt", "0.05"}, [](const AppOptions& o) { return o.frameDelta == 0.05; }},
        {{"--seed", "18446744073709551615"}, [](const AppOptions& o) { return o.seed == 18446744073709551615u; }},
        {{"--clock", "2030-05-06T07:08:09+01:00"},
         [](const AppOptions& o) { return o.clockStart == engine::DateTime::FromCivil(2030, 5, 6, 6, 8, 9); }},
        {{"--data-dir", "/tmp/save"}, [](const AppOptions& o) { return o.dataDir == "/tmp/save"; }},
        {{"--assets", "tests/content"}, [](const AppOptions& o) { return o.assetsDir == "tests/content"; }},
        {{"--input", "touches.json"}, [](const AppOptions& o) { return o.inputFile == "touches.json"; }},
        {{"--state-hash"}, [](const AppOptions& o) { return o.stateHash; }},
        {{"--render-every-frame"}, [](const AppOptions& o) { return o.renderEveryFrame; }},
        {{"--screenshot", "shot.png", "--frames", "1"}, [](const AppOptions& o) { return o.screenshotFile == "shot.png"; }},
        {{"--width", "1080", "--height", "1920"}, [](const AppOptions& o) { return o.width == 1080 && o.height == 1920; }},
        {{"--help"}, [](const AppOptions& o) { return o.help; }},
        {{"-h"}, [](const AppOptions& o) { return o.help; }},
        {{"--seed", "1", "--seed", "2"}, [](const AppOptions& o) { return o.seed == 2; }},
    };
    for (const Case& c : cases) {
        // The trace shows the first argument only, so both --frames cases carry the same label.
        SCOPED_TRACE(c.arguments[0]);
        EXPECT_TRUE(c.holds(CommandLine::Parse(c.arguments)));
    }
}

TEST(CommandLine, BadArgumentsExitWithCodeTwoAndSayWhatIsWrong)
{
    struct Case {
        Arguments arguments;
        const char* message;
    };
    // A following option is not taken as a value, so "--frames --headless" lacks one, while "-1"
    // is taken and then fails the range. "10x" shows that the whole text must be a number, and
    // "inf" that a positive value must also be finite. The last two cases are a rule between
    // options: --frames 0 is valid alone, but leaves no last frame to picture.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames expects a whole number of frames, at least 0, got '-1'"},
        {{"--frames", "10x"}, "--frames expects a whole number of frames, at least 0, got '10x'"},
        {{"--dt", "0"}, "--dt expects a positive number of seconds, got '0'"},
        {{"--dt", "inf"}, "--dt expects a positive number of seconds, got 'inf'"},
        {{"--seed", "-3"}, "--seed expects a whole number from 0 to 18446744073709551615, got '-3'"},
        {{"--clock", "2026-01-01"},
         "--clock expects an ISO 8601 moment with a zone, such as 2026-01-01T00:00:00Z, got '2026-01-01'"},
        {{"--width", "0"}, "--width expects a width in pixels from 1 to 16384, got '0'"},
        {{"--height", "99999"}, "--height expects a height in pixels from 1 to 16384, got '99999'"},
        {{"--data-dir", ""}, "--data-dir expects a path, got ''"},
        {{"--assets", ""}, "--assets expects a path, got ''"},
        {{"--input", "/nonexistent/touches.json"}, "/nonexistent/touches.json: cannot open the input script"},
        {{"--screenshot", "shot.png"}, "--screenshot needs --frames N, N at least 1: the picture is of the last frame"},
        {{"--frames", "0", "--screenshot", "shot.png"},
         "--screenshot needs --frames N, N at least 1: the picture is of the last frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(2, engine::Application::Main(c.arguments, out, err));
        // The whole text is compared, so a changed prefix, hint or line break fails here as well
        // as a changed message.
        EXPECT_EQ(std::string("penmarrow: ") + c.message + "\nRun 'penmarrow --help' for the options.\n", err.str());
        // Errors leave standard output empty, so a caller that reads results from it gets none.
        EXPECT_EQ("", out.str());
    }
}

TEST(CommandLine, HelpPrintsTheOptionsAndExitsWithCodeZero)
{
    std::ostringstream out;
    std::ostringstream err;
    // Help wins over the other options: with --headless also given, nothing but the usage text is
    // printed.
    EXPECT_EQ(0, engine::Application::Main({"--headless", "--help"}, out, err));
    EXPECT_EQ(CommandLine::Usage(), out.str());
    for (const char* option : {"--headless", "--playable", "--frames", "--dt", "--seed", "--clock", "--data-dir",
                               "--assets", "--input", "--state-hash", "--render-every-frame", "--screenshot", "--width",
                               "--height", "--help"}) {
        // This ties the usage text to the option names. A new option needs its name added to this
        // list to be covered.
        EXPECT_NE(std::string::npos, out.str().find(option)) << option;
    }
}

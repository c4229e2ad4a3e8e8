/*
 * Turns the argument list into AppOptions through two tables, one for flags and one for options
 * that take a value. Parse looks each argument up and runs the entry's function, which checks the
 * text with the Read helpers and stores the result. Anything wrong leaves as a UsageError, so a
 * caller never gets half-read options. Rules that span several options are checked after the loop,
 * which keeps the order of arguments free.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "engine/app/UsageError.h"

namespace engine {

namespace {

// The --width and --height messages spell this number out, so they change with it.
constexpr int kMaxRenderSize = 16384;

template <class Number>
bool ReadWhole(std::string_view text, Number& value)
{
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // reads 12 but is refused. It skips no leading spaces, takes no plus sign, and reports a
    // number too large for the type as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Does not return, so code after a call to it may take the value as good. A zero --dt gives "--dt
// expects a positive number of seconds, got '0'".
[[noreturn]] void BadValue(std::string_view option, std::string_view expected, std::string_view value)
{
    throw UsageError(std::string(option) + " expects " + std::string(expected) + ", got '" + std::string(value) + "'");
}

std::int64_t ReadCount(std::string_view option, std::string_view value, std::int64_t min, std::int64_t max,
                       std::string_view expected)
{
    std::int64_t count = 0;
    // The bounds are inclusive. Text that is no number and a number out of range get the same
    // message, so `expected` has to state the range.
    if (!ReadWhole(value, count) || count < min || count > max) {
        BadValue(option, expected, value);
    }
    return count;
}

double ReadSeconds(std::string_view option, std::string_view value)
{
    double seconds = 0.0;
    // from_chars also accepts "inf" and "nan", which the finite test turns away. Zero is refused
    // as well, since headless time would stand still.
    if (!ReadWhole(value, seconds) || !std::isfinite(seconds) || seconds <= 0.0) {
        BadValue(option, "a positive number of seconds", value);
    }
    return seconds;
}

std::string ReadPath(std::string_view option, std::string_view value)
{
    if (value.empty()) {
        BadValue(option, "a path", value);
    }
    // Copied because the options outlive the argument strings that the view points into.
    return std::string(value);
}

using Flag = std::function<void(AppOptions&)>;
using Valued = std::function<void(AppOptions&, std::string_view option, std::string_view value)>;

const std::map<std::string_view, Flag>& Flags()
{
    // The keys are views of string literals, which last for the whole run, and a lookup needs no
    // temporary string.
    static const std::map<std::string_view, Flag> flags = {
        {"--help", [](AppOptions& o) { o.help = true; }},
        {"-h", [](AppOptions& o) { o.help = true; }},
        {"--headless", [](AppOptions& o) { o.edition = Edition::Headless; }},
        {"--playable", [](AppOptions& o) { o.playable = true; }},
        {"--state-hash", [](AppOptions& o) { o.stateHash = true; }},
        {"--render-every-frame", [](AppOptions& o) { o.renderEveryFrame = true; }},
    };
    return flags;
}

const std::map<std::string_view, Valued>& ValuedOptions()
{
    static const std::map<std::string_view, Valued> options = {
        {"--frames",
         [](AppOptions& o, std::string_view option, std::string_view value) {
             // The upper bound is the type's own, so what gets refused is negative, too large or
             // not a whole number. Zero is allowed.
             o.frames = ReadCount(option, value, 0, std::numeric_limits<std::int64_t>::max(),
                                  "a whole number of frames, at least 0");
         }},
        {"--dt", [](AppOptions& o, std::string_view option, std::string_view value) { o.frameDelta = ReadSeconds(option, value); }},
        {"--seed",
         [](AppOptions& o, std::string_view option, std::string_view value) {
             // Read straight into the unsigned field: "-1" fails to parse instead of wrapping
             // round to a huge seed. A text like "12x" may already have written 12, but the throw
             // discards the options.
             if (!ReadWhole(value, o.seed)) {
                 BadValue(option, "a whole number from 0 to 18446744073709551615", value);
             }
         }},
        {"--clock",
         [](AppOptions& o, std::string_view option, std::string_view value) {
             const std::optional<DateTime> start = DateTime::ParseIso8601(value);
             if (!start) {
                 BadValue(option, "an ISO 8601 moment with a zone, such as 2026-01-01T00:00:00Z", value);
             }
             o.clockStart = *start;
         }},
        {"--data-dir", [](AppOptions& o, std::string_view option, std::string_view value) { o.dataDir = ReadPath(option, value); }},
        {"--assets", [](AppOptions& o, std::string_view option, std::string_view value) { o.assetsDir = ReadPath(option, value); }},
        {"--input", [](AppOptions& o, std::string_view option, std::string_view value) { o.inputFile = ReadPath(option, value); }},
        {"--screenshot",
         [](AppOptions& o, std::string_view option, std::string_view value) { o.screenshotFile = ReadPath(option, value); }},
        {"--width",
         [](AppOptions& o, std::string_view option, std::string_view value) {
             // The range check leaves 1 to 16384, so narrowing to int loses nothing.
             o.width = static_cast<int>(ReadCount(option, value, 1, kMaxRenderSize, "a width in pixels from 1 to 16384"));
         }},
        {"--height",
         [](AppOptions& o, std::string_view option, std::string_view value) {
             o.height = static_cast<int>(ReadCount(option, value, 1, kMaxRenderSize, "a height in pixels from 1 to 16384"));
         }},
    };
    return options;
}

} // namespace

AppOptions CommandLine::Parse(const std::vector<std::string>& arguments)
{
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A flag takes no value and does not end the parse: after --help, an unknown option is
        // still an error.
        if (const auto flag = Flags().find(argument); flag != Flags().end()) {
            flag->second(options);
            continue;
        }
        const auto valued = ValuedOptions().find(argument);
        if (valued == ValuedOptions().end()) {
            // The leading dash merely picks the wording; both cases end the parse.
            throw UsageError(argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                                       : "unexpected argument '" + std::string(argument) + "'");
        }
        // The size test comes first, so the last argument never looks past the end. A double dash
        // alone marks a missing value: "--frames --seed" needs a value, while "--frames -1" goes
        // on to ReadCount and gets the message about its range.
        if (i + 1 == arguments.size() || arguments[i + 1].starts_with("--")) {
            throw UsageError(std::string(argument) + " needs a value");
        }
        // The increment consumes the value. In "--frames 3 --headless" the option is at 0, its
        // value is taken from 1, and the loop goes on at 2. An option given twice keeps its later
        // value.
        valued->second(options, argument, arguments[++i]);
    }
    // A missing --frames counts as 0 here, so it is refused just as "--frames 0" is.
    if (!options.screenshotFile.empty() && options.frames.value_or(0) < 1) {
        throw UsageError("--screenshot needs --frames N, N at least 1: the picture is of the last frame");
    }
    return options;
}

std::string CommandLine::Usage()
{
    // The defaults are written out by hand and repeat those of AppOptions, as the exit codes
    // repeat Application::Main; a change there has to be made here too.
    return "Usage: penmarrow [OPTIONS]\n"
           "  --headless          no window; fixed frame delta, scripted input, local clock from --clock\n"
           "  --playable          the playable-advertisement edition\n"
           "  --frames N          run N frames and exit\n"
           "  --dt S              headless frame delta in seconds (default 1/60)\n"
           "  --seed N            seed of every random draw (default 0)\n"
           "  --clock ISO-TIME    headless start moment (default 2026-01-01T00:00:00Z; time zone UTC)\n"
           "  --data-dir DIR      where saved data goes\n"
           "  --assets DIR        the authored content (Resources/, Scenes/, Shaders/) instead of the\n"
           "                      one content-roots.json beside the executable names\n"
           "  --input FILE        scripted touches: a JSON list of\n"
           "                      {\"frame\", \"id\", \"phase\", \"x\", \"y\"}, phases began, moved, stationary,\n"
           "                      ended, cancelled, pixels from the bottom left\n"
           "  --state-hash        print a hash of every live object's name and world transform last\n"
           "  --screenshot FILE   save a PNG of the last frame (needs --frames)\n"
           "  --render-every-frame\n"
           "                      headless: draw every frame offscreen, not only the screenshot's\n"
           "  --width N           render width in pixels (default 720): the headless picture's, the\n"
           "                      window's asked-for width (fitted to the screen)\n"
           "  --height N          render height in pixels (default 1280)\n"
           "  --help              this text\n"
           "Exit codes: 0 done, 1 fatal error, 2 bad arguments.\n";
}

} // namespace engine

/*
 * Checks the JSON input scripts that stand in for a player's touches. InputScript::Parse takes the
 * text and a name to use in messages, while Load takes a path and also reports trouble with the
 * file itself. A good script is handed to an InputSystem, which is then stepped frame by frame and
 * asked for its touches. Bad scripts must throw UsageError, and the messages are compared in full
 * because they have to lead the writer to the file, entry and field.
 */
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/UsageError.h"
#include "engine/input/InputSystem.h"

using engine::InputScript;
using engine::TouchPhase;

namespace {

// Coordinates are floats, like the positions they are compared with. The values used, such as
// 700.5, are exact in a float.
struct ExpectedTouch {
    int id;
    TouchPhase phase;
    float x;
    float y;
};

} // namespace

TEST(InputScript, FeedsEachEntryAsATouchInItsFrameWhateverTheOrderListed)
{
    engine::InputSystem input;
    // The entries are shuffled on purpose: frame 12 comes before frame 10, so feeding them in list
    // order would fail.
    input.SetScript(InputScript::Parse(R"([
        {"frame": 12, "id": 0, "phase": "ended", "x": 400, "y": 700.5},
        {"frame": 10, "id": 0, "phase": "began", "x": 360, "y": 640},
        {"frame": 13, "id": 1, "phase": "cancelled", "x": 0, "y": 0},
        {"frame": 11, "id": 0, "phase": "moved", "x": 380, "y": 660},
        {"frame": 11, "id": 1, "phase": "began", "x": 10, "y": 20},
        {"frame": 12, "id": 1, "phase": "stationary", "x": 10, "y": 20}
    ])",
                                       "touches.json"));
    // Row 0 stands for frame 9, before the first entry, and must be empty. Frame 11 is row 2 and
    // holds two touches. The script's "cancelled" arrives as TouchPhase::Canceled.
    const std::vector<std::vector<ExpectedTouch>> expected = {
        {},
        {{0, TouchPhase::Began, 360, 640}},
        {{0, TouchPhase::Moved, 380, 660}, {1, TouchPhase::Began, 10, 20}},
        {{0, TouchPhase::Ended, 400, 700.5f}, {1, TouchPhase::Stationary, 10, 20}},
        {{1, TouchPhase::Canceled, 0, 0}},
    };
    // Frames are begun one after another, as in a real run, so each check also shows that touches
    // of the frame before are gone.
    for (std::int64_t frame = 9; frame <= 13; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        input.BeginFrame(frame, 1.0f / 60.0f);
        const std::vector<ExpectedTouch>& touches = expected[static_cast<std::size_t>(frame - 9)];
        // A wrong count must stop the test, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(static_cast<int>(touches.size()), input.TouchCount());
        for (int i = 0; i < input.TouchCount(); ++i) {
            const engine::Touch& touch = input.GetTouch(i);
            const ExpectedTouch& want = touches[static_cast<std::size_t>(i)];
            EXPECT_EQ(want.id, touch.fingerId);
            EXPECT_EQ(want.phase, touch.phase);
            EXPECT_FLOAT_EQ(want.x, touch.position.x);
            EXPECT_FLOAT_EQ(want.y, touch.position.y);
        }
    }
}

TEST(InputScript, BadScriptsAreRejectedNamingTheFileEntryAndField)
{
    struct Case {
        const char* json;
        const char* message;
    };
    // Entries are counted from 0. Each message repeats the offending value as JSON, so the string
    // "1" keeps its quotes. 1e300 is a valid double but outside the pixel range, and -1000000.5 is
    // just past its edge. 18446744073709551615 fits an unsigned 64-bit integer but not a signed
    // one, and must be refused rather than wrapped. {"frame": -1e400} also lacks its other fields,
    // yet the number is reported, because parsing fails before fields are checked.
    const Case cases[] = {
        {R"({"frame": 1})", "t.json: expected a JSON list of pointer events, got object"},
        {R"([3])", "t.json: entry 0: expected an object, got number"},
        {R"([{"frame": 1, "id": 0, "phase": "began", "x": 1, "y": 2},
             {"frame": 2, "id": 0, "phase": "began", "x": 1}])",
         "t.json: entry 1: missing field 'y'"},
        {R"([{"frame": 1, "id": 0, "phase": "began", "x": 1, "y": 2, "pressure": 1}])",
         "t.json: entry 0: unknown field 'pressure'"},
        {R"([{"frame": 0, "id": 0, "phase": "began", "x": 1, "y": 2}])",
         "t.json: entry 0: field 'frame' must be a whole number of at least 1, got 0"},
        {R"([{"frame": 2.5, "id": 0, "phase": "began", "x": 1, "y": 2}])",
         "t.json: entry 0: field 'frame' must be a whole number of at least 1, got 2.5"},
        {R"([{"frame": 1, "id": -1, "phase": "began", "x": 1, "y": 2}])",
         "t.json: entry 0: field 'id' must be a whole number of at least 0, got -1"},
        {R"([{"frame": 1, "id": 0, "phase": "pressed", "x": 1, "y": 2}])",
         "t.json: entry 0: field 'phase' must be one of began, moved, stationary, ended, cancelled, got \"pressed\""},
        {R"([{"frame": 1, "id": 0, "phase": "began", "x": "1", "y": 2}])",
         "t.json: entry 0: field 'x' must be a number of pixels, got \"1\""},
        {R"([{"frame": 1, "id": 0, "phase": "began", "x": 1e300, "y": 2}])",
         "t.json: entry 0: field 'x' must be a number of pixels from -1000000 to 1000000, got 1e+300"},
        {R"([{"frame": 1, "id": 0, "phase": "began", "x": 1, "y": -1000000.5}])",
         "t.json: entry 0: field 'y' must be a number of pixels from -1000000 to 1000000, got -1000000.5"},
        {R"([{"frame": 18446744073709551615, "id": 0, "phase": "began", "x": 1, "y": 2}])",
         "t.json: entry 0: field 'frame' must be a whole number of at least 1, got 18446744073709551615"},
        {R"([{"frame": 1e20, "id": 0, "phase": "began", "x": 1, "y": 2}])",
         "t.json: entry 0: field 'frame' must be a whole number of at least 1, got 1e+20"},
        // Numbers beyond a double fail inside the JSON parser, which still names the place.
        {R"([{"frame": 1, "id": 0, "phase": "began", "x": 1, "y": 2},
             {"frame": 1, "id": 0, "phase": "began", "x": 1e400, "y": 2}])",
         "t.json: not valid JSON: entry 1: field 'x': [json.exception.out_of_range.406] number overflow parsing "
         "'1e400'"},
        {R"([{"frame": -1e400}])",
         "t.json: not valid JSON: entry 0: field 'frame': [json.exception.out_of_range.406] number overflow parsing "
         "'-1e400'"},
        {R"([{"frame": 1}, 1e400])",
         "t.json: not valid JSON: entry 1: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            InputScript::Parse(c.json, "t.json");
            // Reached only if Parse returned. An exception of another type is not caught below and
            // fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::UsageError& error) {
            EXPECT_EQ(c.message, std::string(error.what()));
        }
    }
    // For text that breaks off, the rest of the message is the JSON library's own wording, so only
    // the beginning is compared.
    try {
        InputScript::Parse("[{\"frame\": 1,", "t.json");
        ADD_FAILURE() << "accepted";
    } catch (const engine::UsageError& error) {
        EXPECT_EQ(0u, std::string(error.what()).find("t.json: not valid JSON: "));
    }
}

TEST(InputScript, LoadingSaysWhatIsWrongWithTheFileItself)
{
    // This file belongs to the fuzzing corpus, so renaming it or changing its content there breaks
    // this test.
    const std::filesystem::path overflow =
        std::filesystem::path(PENMARROW_TESTS_DIR) / "fuzz/corpus/input_script/number-too-large-for-a-double.json";
    // The messages repeat the path just as it was passed to Load. The first case passes an
    // existing directory, which must be told apart from a file with bad content. The second shows
    // that Load reports a parse error as Parse does, with the path as the name.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {testing::TempDir(), testing::TempDir() + ": is a directory, not an input script"},
        {overflow.string(), overflow.string() + ": not valid JSON: entry 0: field 'x': "
                                                "[json.exception.out_of_range.406] number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Load(c.path);
            ADD_FAILURE() << "accepted " << c.path;
        } catch (const engine::UsageError& error) {
            // The expected side is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(c.message, error.what());
        }
    }
}

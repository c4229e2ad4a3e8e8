#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/UsageError.h"

using engine::InputScript;
using engine::ScriptedPointerEvent;

TEST(InputScript, GivesEachFramesEventsInScriptOrder)
{
    const InputScript script = InputScript::Parse(R"([
        {"frame": 12, "id": 0, "phase": "ended", "x": 400, "y": 700.5},
        {"frame": 10, "id": 0, "phase": "began", "x": 360, "y": 640},
        {"frame": 12, "id": 1, "phase": "cancelled", "x": 0, "y": 0},
        {"frame": 11, "id": 0, "phase": "moved", "x": 380, "y": 660},
        {"frame": 11, "id": 0, "phase": "stationary", "x": 380, "y": 660}
    ])",
                                                  "touches.json");
    EXPECT_EQ(5u, script.Count());
    EXPECT_TRUE(script.EventsOfFrame(9).empty());
    ASSERT_EQ(1u, script.EventsOfFrame(10).size());
    const ScriptedPointerEvent& began = script.EventsOfFrame(10)[0];
    EXPECT_EQ(ScriptedPointerEvent::Phase::Began, began.phase);
    EXPECT_FLOAT_EQ(360.0f, began.x);
    EXPECT_FLOAT_EQ(640.0f, began.y);
    ASSERT_EQ(2u, script.EventsOfFrame(11).size());
    EXPECT_EQ(ScriptedPointerEvent::Phase::Moved, script.EventsOfFrame(11)[0].phase);
    EXPECT_EQ(ScriptedPointerEvent::Phase::Stationary, script.EventsOfFrame(11)[1].phase);
    ASSERT_EQ(2u, script.EventsOfFrame(12).size());
    EXPECT_EQ(ScriptedPointerEvent::Phase::Ended, script.EventsOfFrame(12)[0].phase);
    EXPECT_FLOAT_EQ(700.5f, script.EventsOfFrame(12)[0].y);
    EXPECT_EQ(1, script.EventsOfFrame(12)[1].id);
}

TEST(InputScript, BadScriptsAreRejectedNamingTheFileEntryAndField)
{
    struct Case {
        const char* json;
        const char* message;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            InputScript::Parse(c.json, "t.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::UsageError& error) {
            EXPECT_EQ(c.message, std::string(error.what()));
        }
    }
    try {
        InputScript::Parse("[{\"frame\": 1,", "t.json");
        ADD_FAILURE() << "accepted";
    } catch (const engine::UsageError& error) {
        EXPECT_EQ(0u, std::string(error.what()).find("t.json: not valid JSON: "));
    }
}

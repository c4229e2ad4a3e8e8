/*
 * Checks the static Input front end: a script set on it feeds touches frame by frame, and since
 * its state outlives a test, each test begins with Reset.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/ProgrammingError.h"

using engine::Input;
using engine::ScriptedInput;
using engine::TouchPhase;

TEST(Input, ReadsTheScriptedSnapshotUntilReset)
{
    Input::Reset();
    ScriptedInput script;
    script.Add(1, 2, TouchPhase::Began, {40, 50});
    Input::SetScript(script);
    Input::BeginFrame(1, 0.02f);
    ASSERT_EQ(1, Input::TouchCount());
    EXPECT_EQ(50, Input::GetTouch(0).position.y);

    Input::SetBlanked(true);
    // Blanking turns the finger held since frame 1 into a Canceled touch instead of dropping it
    // silently.
    Input::BeginFrame(2, 0.02f);
    EXPECT_EQ(TouchPhase::Canceled, Input::GetTouch(0).phase);

    Input::Reset();
    Input::BeginFrame(3, 0.02f);
    EXPECT_EQ(0, Input::TouchCount());
    EXPECT_FALSE(Input::System().IsBlanked());
}

TEST(Input, SdlEventsBeforeTheWindowIsAttachedAreAProgrammingError)
{
    Input::Reset();
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    EXPECT_THROW(Input::HandleSdlEvent(event), engine::ProgrammingError);
}

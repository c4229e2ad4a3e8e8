/*
 * Feeds scripted touches or mouse actions to an InputSystem and checks what each BeginFrame makes
 * readable. A test fills a ScriptedInput with entries of frame, finger, phase and position, hands
 * it over with SetScript, then calls BeginFrame with rising frame numbers. Touches, buttons and
 * axes are read after BeginFrame, since they describe the frame just begun.
 */
#include "engine/input/ScriptedInput.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

using engine::InputSystem;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::TouchType;
using engine::Vector2;

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

struct ExpectedTouch {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

// The ASSERT returns from this helper alone, so after a wrong touch count the caller's loop still
// goes on to the next frame.
void ExpectOneTouch(const InputSystem& input, const ExpectedTouch& expected, std::int64_t frame)
{
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_EQ(1, input.TouchCount());
    const engine::Touch& touch = input.GetTouch(0);
    EXPECT_EQ(7, touch.fingerId);
    EXPECT_EQ(expected.phase, touch.phase);
    EXPECT_EQ(expected.position.x, touch.position.x);
    EXPECT_EQ(expected.position.y, touch.position.y);
    EXPECT_EQ(expected.delta.x, touch.deltaPosition.x);
    EXPECT_EQ(expected.delta.y, touch.deltaPosition.y);
    EXPECT_EQ(TouchType::Direct, touch.type);
}

} // namespace

TEST(ScriptedInput, PressMovesAndReleaseReadFrameByFrame)
{
    ScriptedInput script;
    script.Add(1, 7, TouchPhase::Began, {100, 200});
    script.Add(2, 7, TouchPhase::Moved, {110, 200});
    // Frame 3 has no entry: the held finger must read Stationary there with zero delta. Frame 4
    // then measures its delta from the position of frame 2, 230 - 200 = 30.
    script.Add(4, 7, TouchPhase::Moved, {110, 230});
    script.Add(5, 7, TouchPhase::Stationary, {110, 230});
    script.Add(6, 7, TouchPhase::Ended, {120, 230});
    InputSystem input;
    input.SetScript(script);

    const ExpectedTouch expected[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Moved, {110, 200}, {10, 0}},
        {TouchPhase::Stationary, {110, 200}, {0, 0}},
        {TouchPhase::Moved, {110, 230}, {0, 30}},
        {TouchPhase::Stationary, {110, 230}, {0, 0}},
        {TouchPhase::Ended, {120, 230}, {10, 0}},
    };
    input.BeginFrame(0, kFrameStep);
    EXPECT_EQ(0, input.TouchCount());
    for (std::int64_t frame = 1; frame <= 6; ++frame) {
        input.BeginFrame(frame, kFrameStep);
        ExpectOneTouch(input, expected[frame - 1], frame);
    }
    // The Ended touch is readable for one frame and then gone.
    input.BeginFrame(7, kFrameStep);
    EXPECT_EQ(0, input.TouchCount());
}

TEST(ScriptedInput, TapWithinOneFrameReadsBeganThenEnded)
{
    ScriptedInput script;
    // All three entries fall on frame 1, but a finger shows one phase per frame, so they are
    // spread over frames 1, 2 and 3 and neither the press nor the release is lost.
    script.Add(1, 7, TouchPhase::Began, {5, 5});
    script.Add(1, 7, TouchPhase::Ended, {5, 5});
    script.Add(1, 7, TouchPhase::Began, {9, 9});
    InputSystem input;
    input.SetScript(script);

    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began};
    for (std::int64_t frame = 1; frame <= 3; ++frame) {
        input.BeginFrame(frame, kFrameStep);
        ASSERT_EQ(1, input.TouchCount()) << "frame " << frame;
        EXPECT_EQ(expected[frame - 1], input.GetTouch(0).phase) << "frame " << frame;
    }
}

TEST(ScriptedInput, EntriesOfSkippedFramesAreFedLate)
{
    ScriptedInput script;
    script.Add(3, 7, TouchPhase::Began, {5, 5});
    InputSystem input;
    input.SetScript(script);

    // The first frame begun is 10, past the entry's 3: an entry is due once its frame is reached
    // or passed, not only on an exact match.
    input.BeginFrame(10, kFrameStep);
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchPhase::Began, input.GetTouch(0).phase);
}

TEST(ScriptedInput, MouseTargetDrivesTheMouseAndItsLeftButton)
{
    ScriptedInput script(ScriptedInput::Target::Mouse);
    script.Add(1, 0, TouchPhase::Began, {100, 200});
    script.Add(2, 0, TouchPhase::Moved, {130, 180});
    script.Add(3, 0, TouchPhase::Ended, {130, 180});
    InputSystem input;
    input.SetScript(script);

    input.BeginFrame(1, kFrameStep);
    EXPECT_TRUE(input.MousePresent());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(100, input.MousePosition().x);
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchPhase::Began, input.GetTouch(0).phase);
    EXPECT_EQ(TouchType::Indirect, input.GetTouch(0).type);

    input.BeginFrame(2, kFrameStep);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    // The axes read a tenth of the movement in pixels: x goes 130 - 100 = 30 and gives 3, y goes
    // 180 - 200 = -20 and gives -2.
    EXPECT_FLOAT_EQ(3.0f, input.GetAxisRaw("Mouse X"));
    EXPECT_FLOAT_EQ(-2.0f, input.GetAxisRaw("Mouse Y"));
    EXPECT_EQ(TouchPhase::Moved, input.GetTouch(0).phase);

    input.BeginFrame(3, kFrameStep);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(TouchPhase::Ended, input.GetTouch(0).phase);
}

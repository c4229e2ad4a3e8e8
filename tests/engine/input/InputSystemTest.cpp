/*
 * Feeds raw key, mouse and touch events into an InputSystem and checks what each frame reports.
 * Events queue up until BeginFrame turns them into the snapshot that the getters read, so every
 * test queues first, calls NextFrame and then looks. Blanking hides input from the ordinary
 * getters, while UnblankedPointerDown still sees presses.
 */
#include "engine/input/InputSystem.h"

#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ProgrammingError.h"

using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::TouchType;
using engine::Vector2;

namespace {

// The axis test depends on this step: its expected values grow by 0.3 a frame.
constexpr float kFrameStep = 0.1f;

class InputSystemTest : public ::testing::Test {
protected:
    // Counts up before the call, so the first frame is number 1 and no number repeats.
    void NextFrame() { input.BeginFrame(++frame, kFrameStep); }

    InputSystem input;
    std::int64_t frame = 0;
};

} // namespace

TEST_F(InputSystemTest, KeyAndButtonEdgesLastExactlyOneFrame)
{
    struct Step {
        bool press;
        bool release;
        bool held;
        bool down;
        bool up;
    };
    // Each row is one frame, and the state carries over from row to row, so the order matters. The
    // key and the mouse button go through the same steps.
    const Step steps[] = {
        {true, false, true, true, false},
        {false, false, true, false, false},
        {false, true, false, false, true},
        {false, false, false, false, false},
        {true, true, false, true, true}, // pressed and let go between two frames
        {false, false, false, false, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        if (step.press) {
            input.PressKey(KeyCode::Space);
            input.PressMouseButton(1);
        }
        if (step.release) {
            input.ReleaseKey(KeyCode::Space);
            input.ReleaseMouseButton(1);
        }
        NextFrame();
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(step.held, input.GetKey(KeyCode::Space));
        EXPECT_EQ(step.down, input.GetKeyDown(KeyCode::Space));
        EXPECT_EQ(step.up, input.GetKeyUp(KeyCode::Space));
        EXPECT_EQ(step.held, input.GetMouseButton(1));
        EXPECT_EQ(step.down, input.GetMouseButtonDown(1));
        EXPECT_EQ(step.up, input.GetMouseButtonUp(1));
        // A key that was never pressed stays up throughout.
        EXPECT_FALSE(input.GetKey(KeyCode::Return));
    }
}

TEST_F(InputSystemTest, BlankingCancelsATouchOnceAndHidesPresses)
{
    input.QueueTouch(3, TouchPhase::Began, {10, 10}, TouchType::Direct);
    input.PressKey(KeyCode::A);
    NextFrame();
    ASSERT_EQ(1, input.TouchCount());

    // Takes effect at the next BeginFrame, where the running touch is reported as Canceled one
    // last time.
    input.SetBlanked(true);
    NextFrame();
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchPhase::Canceled, input.GetTouch(0).phase);
    EXPECT_FALSE(input.GetKey(KeyCode::A));

    input.QueueTouch(4, TouchPhase::Began, {20, 20}, TouchType::Direct);
    input.PressMouseButton(0);
    input.PressKey(KeyCode::B);
    input.ScrollMouse({0, 1});
    NextFrame();
    // The cancelled touch is gone after its one frame, and the new finger, button, key and scroll
    // never show.
    EXPECT_EQ(0, input.TouchCount());
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::B));
    EXPECT_EQ(0, input.MouseScrollDelta().y);

    // What was held through the blanking stays hidden until it is let go.
    input.SetBlanked(false);
    // Finger 3 was already reported as cancelled, so its later movement must not bring it back.
    input.QueueTouch(3, TouchPhase::Moved, {15, 10}, TouchType::Direct);
    NextFrame();
    EXPECT_EQ(0, input.TouchCount());
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_FALSE(input.GetMouseButton(0));

    // Letting go ends the hiding without reporting an end or a key-up, since the game was already
    // told that the touch was cancelled.
    input.QueueTouch(3, TouchPhase::Ended, {15, 10}, TouchType::Direct);
    input.ReleaseKey(KeyCode::A);
    NextFrame();
    EXPECT_EQ(0, input.TouchCount());
    EXPECT_FALSE(input.GetKeyUp(KeyCode::A));

    // Both were let go, so a new press counts as a fresh one.
    input.PressKey(KeyCode::A);
    input.QueueTouch(3, TouchPhase::Began, {30, 30}, TouchType::Direct);
    NextFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    ASSERT_EQ(1, input.TouchCount()); // finger 4, begun while blanked, is still hidden
    EXPECT_EQ(3, input.GetTouch(0).fingerId);
    EXPECT_EQ(TouchPhase::Began, input.GetTouch(0).phase);
}

TEST_F(InputSystemTest, KeyAxesMoveTowardTheirRawValueAtFixedSpeed)
{
    input.PressKey(KeyCode::D);
    input.PressKey(KeyCode::DownArrow);
    // The axis moves 3 per second, 0.3 in a step of 0.1, and stops at 1 instead of reaching 1.2.
    // The raw value is at 1 from the first frame.
    const float expectedHorizontal[] = {0.3f, 0.6f, 0.9f, 1.0f};
    for (float expected : expectedHorizontal) {
        NextFrame();
        EXPECT_FLOAT_EQ(1.0f, input.GetAxisRaw("Horizontal"));
        EXPECT_NEAR(expected, input.GetAxis("Horizontal"), 1e-5f);
        EXPECT_NEAR(-expected, input.GetAxis("Vertical"), 1e-5f);
    }
    // D is still held, so the two directions cancel to a raw value of 0, and the axis moves back
    // by one step from 1.0 to 0.7.
    input.PressKey(KeyCode::LeftArrow);
    NextFrame();
    EXPECT_FLOAT_EQ(0.0f, input.GetAxisRaw("Horizontal"));
    EXPECT_NEAR(0.7f, input.GetAxis("Horizontal"), 1e-5f);

    // DownArrow is still held, but blanking makes its raw value 0.
    input.SetBlanked(true);
    NextFrame();
    EXPECT_FLOAT_EQ(0.0f, input.GetAxisRaw("Vertical"));
}

TEST_F(InputSystemTest, MouseAxesAreTheFrameMovementScaled)
{
    // The movements within a frame add up to (14, -6), and a scale of 0.1 gives 1.4 and -0.6. The
    // position is simply the last one given.
    input.MoveMouse({100, 100}, {4, -6});
    input.MoveMouse({110, 100}, {10, 0});
    NextFrame();
    EXPECT_FLOAT_EQ(1.4f, input.GetAxisRaw("Mouse X"));
    EXPECT_FLOAT_EQ(1.4f, input.GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(-0.6f, input.GetAxis("Mouse Y"));
    EXPECT_EQ(110, input.MousePosition().x);

    // Movement belongs to one frame only, so without new events the axis falls to 0 at once.
    NextFrame();
    EXPECT_FLOAT_EQ(0.0f, input.GetAxis("Mouse X"));
}

TEST_F(InputSystemTest, MisuseIsAProgrammingError)
{
    NextFrame();
    // An axis name that does not exist, the wrong case, a touch index beyond the count and an
    // unknown mouse button all throw instead of returning a neutral value.
    EXPECT_THROW(input.GetAxis("Jump"), engine::ProgrammingError);
    EXPECT_THROW(input.GetAxisRaw("horizontal"), engine::ProgrammingError);
    EXPECT_THROW(input.GetTouch(0), engine::ProgrammingError);
    EXPECT_THROW(input.GetMouseButton(3), engine::ProgrammingError);
}

TEST_F(InputSystemTest, SnapshotChangesOnlyAtBeginFrame)
{
    NextFrame();
    input.PressKey(KeyCode::Escape);
    input.SetFocused(false);
    input.QueueTouch(1, TouchPhase::Began, {1, 1}, TouchType::Direct);
    // Key, focus and touch changes made after BeginFrame stay invisible until the next one, so all
    // reads within a frame agree.
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.IsFocused());
    EXPECT_EQ(0, input.TouchCount());

    NextFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(1, input.TouchCount());
}

TEST_F(InputSystemTest, TheUnblankedPointerReadSeesTheFirstPressOfEachFrameThroughBlanking)
{
    input.SetBlanked(true);
    input.QueueTouch(4, TouchPhase::Began, {20, 30}, TouchType::Direct);
    input.QueueTouch(5, TouchPhase::Began, {60, 70}, TouchType::Direct);
    NextFrame();
    EXPECT_EQ(0, input.TouchCount());
    ASSERT_TRUE(input.UnblankedPointerDown());
    // Two fingers went down in this frame, and the one queued first wins.
    EXPECT_EQ(Vector2(20, 30), *input.UnblankedPointerDown());

    // Held, moved or let go is no new press.
    input.QueueTouch(4, TouchPhase::Moved, {25, 30}, TouchType::Direct);
    NextFrame();
    EXPECT_FALSE(input.UnblankedPointerDown());

    input.MoveMouse({7, 8}, {1, 1});
    // Button 1 is not a pointer press, only button 0 below is.
    input.PressMouseButton(1);
    NextFrame();
    EXPECT_FALSE(input.UnblankedPointerDown());
    input.PressMouseButton(0);
    NextFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    ASSERT_TRUE(input.UnblankedPointerDown());
    // The mouse moved in an earlier frame while blanked, yet the press is reported at that
    // position.
    EXPECT_EQ(Vector2(7, 8), *input.UnblankedPointerDown());
}

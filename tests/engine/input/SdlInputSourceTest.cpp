/*
 * Builds SDL events by hand, passes them through SdlInputSource and checks the resulting
 * InputSystem state. The helpers fill in the event fields the tests need and leave the rest zero.
 * Each call of the fixture's Frame hands its events to the source in order and then begins the
 * next frame, so a test reads the result of that batch on top of whatever was held before.
 * Expected positions rest on the 720 by 1280 window until a test sends a size change.
 */
#include "engine/input/SdlInputSource.h"

#include <string>

#include <gtest/gtest.h>

using engine::InputSystem;
using engine::KeyCode;
using engine::SdlInputSource;
using engine::TouchPhase;
using engine::TouchType;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// x and y are fractions of the window with y growing downwards, as SDL reports fingers. The
// default device differs from SDL_MOUSE_TOUCHID, so the finger counts as a real one.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Coordinates are window pixels from the top left. A `which` of SDL_TOUCH_MOUSEID marks an event
// SDL made from a touch; the default 0 is an ordinary mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, Sint32 x, Sint32 y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(Sint32 x, Sint32 y, Sint32 xrel, Sint32 yrel, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

// A nonzero `repeat` marks a key-down sent again while the key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Window(Uint8 windowEvent, Sint32 data1 = 0, Sint32 data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

class SdlInputSourceTest : public ::testing::Test {
protected:
    // The size has to be known before the first event, since both finger fractions and the flip of
    // y depend on it.
    SdlInputSourceTest() { source.SetWindowSize(kWidth, kHeight); }

    void Frame(std::initializer_list<SDL_Event> events)
    {
        for (const SDL_Event& event : events) {
            source.Handle(event);
        }
        input.BeginFrame(++frame, 1.0f / 60.0f);
    }

    InputSystem input;
    // Built from `input`, so it must stay declared after it: members are initialised in
    // declaration order.
    SdlInputSource source{input};
    std::int64_t frame = 0;
};

} // namespace

TEST_F(SdlInputSourceTest, TouchWithMouseEventsSynthesisedFromItCountsOnce)
{
    Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
           MouseMotion(360, 640, 0, 0, SDL_TOUCH_MOUSEID),
           MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 360, 640, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchType::Direct, input.GetTouch(0).type);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(0.0f, input.GetAxisRaw("Mouse X"));

    Frame({Finger(SDL_FINGERUP, 77, 0.5f, 0.5f),
           MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 360, 640, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchPhase::Ended, input.GetTouch(0).phase);
}

TEST_F(SdlInputSourceTest, TouchSynthesisedFromTheMouseIsIgnored)
{
    // The finger lies on the same pixel as the click, 10, 10 written as fractions. The click is
    // the real event here, so the one touch left is the mouse's, of type Indirect.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10),
           Finger(SDL_FINGERDOWN, 0, 10.0f / kWidth, 10.0f / kHeight, SDL_MOUSE_TOUCHID)});
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(TouchType::Indirect, input.GetTouch(0).type);
}

TEST_F(SdlInputSourceTest, PositionsHaveTheOriginAtTheBottomLeft)
{
    struct Case {
        SDL_Event event;
        float x;
        float y;
    };
    // y is flipped as height minus y: 1280 - 1000 = 280, and the top row gives 1280, not 1279.
    const Case cases[] = {
        {MouseMotion(0, 0, 0, 0), 0, 1280},
        {MouseMotion(719, 1279, 0, 0), 719, 1},
        {MouseMotion(100, 1000, 0, 0), 100, 280},
    };
    for (const Case& c : cases) {
        Frame({c.event});
        EXPECT_EQ(c.x, input.MousePosition().x);
        EXPECT_EQ(c.y, input.MousePosition().y);
    }

    Frame({Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f)});
    ASSERT_EQ(1, input.TouchCount());
    // 0.25 * 720 = 180 and (1 - 0.75) * 1280 = 320.
    EXPECT_FLOAT_EQ(180.0f, input.GetTouch(0).position.x);
    EXPECT_FLOAT_EQ(320.0f, input.GetTouch(0).position.y);

    // The axes follow the relative movement, not the jump in position from (100, 1000) to (0, 0):
    // a tenth of 3 and of 5, with y negated.
    Frame({MouseMotion(0, 0, 3, 5)});
    EXPECT_FLOAT_EQ(0.3f, input.GetAxisRaw("Mouse X"));
    EXPECT_FLOAT_EQ(-0.5f, input.GetAxisRaw("Mouse Y"));
}

TEST_F(SdlInputSourceTest, LeftMouseButtonIsAFingerWithoutATouchScreen)
{
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 280)});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    ASSERT_EQ(1, input.TouchCount());
    EXPECT_EQ(InputSystem::kMouseFingerId, input.GetTouch(0).fingerId);
    EXPECT_EQ(TouchPhase::Began, input.GetTouch(0).phase);
    EXPECT_EQ(1000, input.GetTouch(0).position.y);

    // SDL's y drops from 280 to 260, which is up on the screen, so the touch moves by +20.
    Frame({MouseMotion(110, 260, 10, -20)});
    EXPECT_EQ(TouchPhase::Moved, input.GetTouch(0).phase);
    EXPECT_EQ(10, input.GetTouch(0).deltaPosition.x);
    EXPECT_EQ(20, input.GetTouch(0).deltaPosition.y);

    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 260)});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(TouchPhase::Ended, input.GetTouch(0).phase);

    // The right button is number 1 here, and unlike the left one it makes no touch.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0)});
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(0, input.TouchCount());
}

TEST_F(SdlInputSourceTest, FingersGetTheLowestFreeSmallId)
{
    Frame({Finger(SDL_FINGERDOWN, 9000, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 9001, 0.2f, 0.2f)});
    ASSERT_EQ(2, input.TouchCount());
    EXPECT_EQ(0, input.GetTouch(0).fingerId);
    EXPECT_EQ(1, input.GetTouch(1).fingerId);

    Frame({Finger(SDL_FINGERUP, 9000, 0.1f, 0.1f)});
    // Finger 9000 has gone, so 42 takes its id 0 while 9001 keeps 1 and its earlier place in the
    // list. The motion of 31337, which never went down, adds no touch.
    Frame({Finger(SDL_FINGERDOWN, 42, 0.3f, 0.3f), Finger(SDL_FINGERMOTION, 31337, 0.3f, 0.3f)});
    ASSERT_EQ(2, input.TouchCount());
    EXPECT_EQ(1, input.GetTouch(0).fingerId);
    EXPECT_EQ(TouchPhase::Stationary, input.GetTouch(0).phase);
    EXPECT_EQ(0, input.GetTouch(1).fingerId);
    EXPECT_EQ(TouchPhase::Began, input.GetTouch(1).phase);
}

TEST_F(SdlInputSourceTest, KeysMapToKeyCodesAndRepeatsAreNotPresses)
{
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_a, KeyCode::A}, {SDLK_z, KeyCode::Z}, {SDLK_0, KeyCode::Digit0}, {SDLK_9, KeyCode::Digit9},
        {SDLK_F1, KeyCode::F1}, {SDLK_F12, KeyCode::F12}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_BACKSPACE, KeyCode::Backspace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdl));
        Frame({Key(SDL_KEYDOWN, c.sdl)});
        EXPECT_TRUE(input.GetKeyDown(c.key));
        // The repeat must leave the key held without reporting a second press.
        Frame({Key(SDL_KEYDOWN, c.sdl, 1)});
        EXPECT_FALSE(input.GetKeyDown(c.key));
        EXPECT_TRUE(input.GetKey(c.key));
        Frame({Key(SDL_KEYUP, c.sdl)});
        EXPECT_TRUE(input.GetKeyUp(c.key));
    }
}

TEST_F(SdlInputSourceTest, WindowEventsSetFocusAndSize)
{
    Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(input.IsFocused());
    // The size change comes before the motion and the finger so that both are converted with the
    // new size: 720 - 0 = 720 for the mouse, 1.0 * 1280 = 1280 for the finger.
    Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720),
           MouseMotion(0, 0, 0, 0), Finger(SDL_FINGERDOWN, 1, 1.0f, 1.0f)});
    EXPECT_TRUE(input.IsFocused());
    EXPECT_EQ(720, input.MousePosition().y);
    EXPECT_FLOAT_EQ(1280.0f, input.GetTouch(0).position.x);
    EXPECT_FLOAT_EQ(0.0f, input.GetTouch(0).position.y);
}

TEST_F(SdlInputSourceTest, WheelScrollsUpAwayFromTheUser)
{
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports its values with the opposite sign, so 1.5 has to read as -1.5. The
    // empty frame afterwards shows that the delta lasts for one frame.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Frame({wheel});
    EXPECT_FLOAT_EQ(-1.5f, input.MouseScrollDelta().y);
    Frame({});
    EXPECT_FLOAT_EQ(0.0f, input.MouseScrollDelta().y);
}

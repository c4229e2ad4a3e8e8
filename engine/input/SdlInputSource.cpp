/*
 * Translates SDL events into calls on an InputSystem. Handle sorts each event by type to a
 * handler, which converts its codes and coordinates and passes the result on. Positions are
 * flipped using the stored window height, so SetWindow or SetWindowSize has to come before the
 * first pointer event; later size events keep it up to date. Each finger holds an entry in
 * fingers_ from its press to its release.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>
#include <optional>

#include "engine/platform/DeviceInfo.h"

namespace engine {

namespace {

// Letters, digits and function keys are mapped by offset, which relies on KeyCode keeping each of
// these runs unbroken and in SDL's order: SDLK_c lies 2 past SDLK_a, so it becomes KeyCode::A + 2.
// A key not covered here gives nullopt, which HandleKey ignores.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the engine uses left 0, right 1, middle 2.
std::optional<int> MouseButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
    }
}

} // namespace

void SdlInputSource::ConfigureHints()
{
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Keeps a reference, so the InputSystem must outlive this source.
SdlInputSource::SdlInputSource(InputSystem& input) : input_(input)
{
    input_.SetMousePresent(true);
}

void SdlInputSource::SetWindow(SDL_Window* window)
{
    window_ = window;
    int width = 0;
    int height = 0;
    // This size is in window units, the same ones SDL's mouse events use. A drawable size would
    // put y wrong on high-density displays, where the two differ.
    SDL_GetWindowSize(window, &width, &height);
    SetWindowSize(width, height);
    // This is only the state at this moment; HandleFinger turns support on later if a finger event
    // arrives.
    DeviceInfo::Current().SetTouchSupported(SDL_GetNumTouchDevices() > 0);
}

void SdlInputSource::SetWindowSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void SdlInputSource::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT: HandleWindow(event.window); break;
    case SDL_MOUSEMOTION: HandleMouseMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button); break;
    case SDL_MOUSEWHEEL: HandleMouseWheel(event.wheel); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger); break;
    default: break;
    }
}

// Both settings are written on every call, so changing from Locked to Confined also ends relative
// mode, and any other mode turns both off. Without a window, only relative mode is applied.
void SdlInputSource::ApplyCursorLockMode(CursorLockMode mode)
{
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    if (window_ != nullptr) {
        SDL_SetWindowMouseGrab(window_, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
}

void SdlInputSource::HandleWindow(const SDL_WindowEvent& event)
{
    switch (event.event) {
    // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user, whereas
    // RESIZED would miss the former.
    case SDL_WINDOWEVENT_SIZE_CHANGED: SetWindowSize(event.data1, event.data2); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: input_.SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: input_.SetFocused(false); break;
    default: break;
    }
}

void SdlInputSource::HandleMouseMotion(const SDL_MouseMotionEvent& event)
{
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const Vector2 position = FromWindow(static_cast<float>(event.x), static_cast<float>(event.y));
    // SDL's yrel grows downwards, so it is negated to agree with the flipped position: a move up
    // by 5 arrives as -5 and is passed on as 5.
    input_.MoveMouse(position, Vector2{static_cast<float>(event.xrel), static_cast<float>(-event.yrel)});
}

void SdlInputSource::HandleMouseButton(const SDL_MouseButtonEvent& event)
{
    const std::optional<int> button = MouseButtonFromSdl(event.button);
    if (event.which == SDL_TOUCH_MOUSEID || !button) {
        return;
    }
    // Puts the mouse where the click happened before the button changes. The delta is zero because
    // movement is reported by the motion events and would otherwise count twice.
    input_.MoveMouse(FromWindow(static_cast<float>(event.x), static_cast<float>(event.y)), Vector2::zero);
    if (event.state == SDL_PRESSED) {
        // Asked at every press rather than once, because a touch device can appear while the
        // program runs.
        input_.SetMouseAsTouch(SDL_GetNumTouchDevices() == 0);
        input_.PressMouseButton(*button);
    } else {
        input_.ReleaseMouseButton(*button);
    }
}

void SdlInputSource::HandleMouseWheel(const SDL_MouseWheelEvent& event)
{
    if (event.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // With flipped scrolling SDL reports the values reversed, so a preciseY of 1 is passed on as
    // -1.
    const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    input_.ScrollMouse(Vector2{event.preciseX * sign, event.preciseY * sign});
}

void SdlInputSource::HandleKey(const SDL_KeyboardEvent& event)
{
    const std::optional<KeyCode> key = KeyFromSdl(event.keysym.sym);
    // A held key keeps sending repeated SDL_KEYDOWN events; only the first one is a press.
    if (!key || event.repeat != 0) {
        return;
    }
    if (event.state == SDL_PRESSED) {
        input_.PressKey(*key);
    } else {
        input_.ReleaseKey(*key);
    }
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& event)
{
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // A touch screen may be attached after the window opened.
    DeviceInfo::Current().SetTouchSupported(true);
    const bool isNew = event.type == SDL_FINGERDOWN;
    const int id = FingerIdFor(event.touchId, event.fingerId, isNew);
    if (id < 0) {
        return;
    }
    // SDL gives finger coordinates as 0 to 1 from the top left. In an 800 by 600 window, (0.5,
    // 0.25) scales to (400, 150), and FromWindow turns that into (400, 450).
    const Vector2 position = FromWindow(event.x * static_cast<float>(width_), event.y * static_cast<float>(height_));
    if (event.type == SDL_FINGERUP) {
        // Once freed, the id may go to the next finger within the same frame, a case TouchTracker
        // handles by holding the new touch back.
        ReleaseFingerId(id);
        input_.QueueTouch(id, TouchPhase::Ended, position, TouchType::Direct);
    } else {
        input_.QueueTouch(id, isNew ? TouchPhase::Began : TouchPhase::Moved, position, TouchType::Direct);
    }
}

Vector2 SdlInputSource::FromWindow(float x, float y) const
{
    return Vector2{x, static_cast<float>(height_) - y};
}

// Returns -1 for a finger that is not down (its press came before this source existed).
int SdlInputSource::FingerIdFor(SDL_TouchID device, SDL_FingerID finger, bool isNew)
{
    const auto known = std::find_if(fingers_.begin(), fingers_.end(),
                                    [&](const Finger& f) { return f.device == device && f.finger == finger; });
    // A finger already listed keeps its id, even if a second press arrives without a release in
    // between.
    if (known != fingers_.end()) {
        return known->id;
    }
    if (!isNew) {
        return -1;
    }
    // Takes the first gap: with ids 0 and 2 in use, the new finger gets 1.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) {
        ++id;
    }
    fingers_.push_back({device, finger, id});
    return id;
}

void SdlInputSource::ReleaseFingerId(int id)
{
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
}

} // namespace engine

/*
 * Gathers device events into pending state and publishes them as the frame's snapshot in
 * BeginFrame. Buttons, keys and touches go through their trackers, while pointer movement and
 * scrolling are summed here. The left mouse button may also feed the touch tracker, so its press,
 * move and release handlers share mouseTouchActive_ to keep that touch consistent.
 */
#include "engine/input/InputSystem.h"

#include <string>
#include <utility>

#include "engine/core/ProgrammingError.h"

namespace engine {

InputSystem::InputSystem() : mouseButtons_(kMouseButtonCount), keys_(kKeyCodeCount) {}

void InputSystem::BeginFrame(std::int64_t frameIndex, float unscaledDeltaTime)
{
    // Fed first, so that the script's events land in this frame's snapshot and not the next.
    if (script_) {
        script_->Feed(frameIndex, *this);
    }
    touches_.BeginFrame(blanked_);
    mouseButtons_.BeginFrame(blanked_);
    keys_.BeginFrame(blanked_);

    // Motion that arrives while blanked is discarded, since the pending sums are cleared either
    // way and can't cause a jump later.
    const Vector2 mouseDelta = blanked_ ? Vector2::zero : pendingMouseDelta_;
    frameScroll_ = blanked_ ? Vector2::zero : pendingScroll_;
    pendingMouseDelta_ = Vector2::zero;
    pendingScroll_ = Vector2::zero;
    frameMousePosition_ = mousePosition_;
    // Takes the position and empties the pending slot in one step, without consulting blanked_.
    framePointerDown_ = std::exchange(pendingPointerDown_, std::nullopt);
    frameFocused_ = focused_;

    // Must follow keys_.BeginFrame, because KeyAxis reads the held state published there.
    const float horizontal = KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    const float vertical = KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    axes_.Update(horizontal, vertical, mouseDelta, unscaledDeltaTime);
}

void InputSystem::SetScript(ScriptedInput script)
{
    script_ = std::move(script);
}

void InputSystem::QueueTouch(int fingerId, TouchPhase phase, Vector2 position, TouchType type)
{
    if (phase == TouchPhase::Began) {
        NotePointerDown(position);
    }
    touches_.Queue(fingerId, phase, position, type);
}

void InputSystem::NotePointerDown(Vector2 position)
{
    // The first press of the frame wins; later ones leave its position in place.
    if (!pendingPointerDown_) {
        pendingPointerDown_ = position;
    }
}

void InputSystem::SetMousePresent(bool present)
{
    // Visible to MousePresent at once, unlike the values that wait for BeginFrame.
    mousePresent_ = present;
}

void InputSystem::SetMouseAsTouch(bool enabled)
{
    mouseAsTouch_ = enabled;
}

void InputSystem::MoveMouse(Vector2 position, Vector2 delta)
{
    mousePresent_ = true;
    mousePosition_ = position;
    // Several moves within a frame add up: (3, 0) and (2, 1) report (5, 1).
    pendingMouseDelta_ = pendingMouseDelta_ + delta;
    if (mouseTouchActive_) {
        touches_.Queue(kMouseFingerId, TouchPhase::Moved, position, TouchType::Indirect);
    }
}

void InputSystem::PressMouseButton(int button)
{
    mousePresent_ = true;
    mouseButtons_.Press(MouseButtonIndex(button));
    // Noted here even when mouse-as-touch is off. The touch below is queued directly, not through
    // QueueTouch, so the press isn't noted twice.
    if (button == 0) {
        NotePointerDown(mousePosition_);
    }
    // The last test keeps a repeated press from beginning a second touch with the same finger id.
    if (button == 0 && mouseAsTouch_ && !mouseTouchActive_) {
        mouseTouchActive_ = true;
        touches_.Queue(kMouseFingerId, TouchPhase::Began, mousePosition_, TouchType::Indirect);
    }
}

void InputSystem::ReleaseMouseButton(int button)
{
    mouseButtons_.Release(MouseButtonIndex(button));
    // Tests the active touch and not mouseAsTouch_, so a touch already begun still ends if the
    // setting is turned off during the press.
    if (button == 0 && mouseTouchActive_) {
        mouseTouchActive_ = false;
        touches_.Queue(kMouseFingerId, TouchPhase::Ended, mousePosition_, TouchType::Indirect);
    }
}

void InputSystem::ScrollMouse(Vector2 delta)
{
    pendingScroll_ = pendingScroll_ + delta;
}

void InputSystem::PressKey(KeyCode key)
{
    keys_.Press(KeyIndex(key));
}

void InputSystem::ReleaseKey(KeyCode key)
{
    keys_.Release(KeyIndex(key));
}

void InputSystem::SetFocused(bool focused)
{
    // Queries see this only after the next BeginFrame copies it.
    focused_ = focused;
}

const Touch& InputSystem::GetTouch(int index) const
{
    if (index < 0 || index >= TouchCount()) {
        throw ProgrammingError("Input touch index " + std::to_string(index) + " is out of range (" +
                               std::to_string(TouchCount()) + " touches this frame)");
    }
    // The reference points into the frame's touch list; copy the Touch to keep it beyond the
    // frame.
    return touches_.Touches()[static_cast<std::size_t>(index)];
}

bool InputSystem::GetMouseButton(int button) const
{
    return mouseButtons_.IsHeld(MouseButtonIndex(button));
}

bool InputSystem::GetMouseButtonDown(int button) const
{
    return mouseButtons_.WasPressed(MouseButtonIndex(button));
}

bool InputSystem::GetMouseButtonUp(int button) const
{
    return mouseButtons_.WasReleased(MouseButtonIndex(button));
}

bool InputSystem::GetKey(KeyCode key) const
{
    return keys_.IsHeld(KeyIndex(key));
}

bool InputSystem::GetKeyDown(KeyCode key) const
{
    return keys_.WasPressed(KeyIndex(key));
}

bool InputSystem::GetKeyUp(KeyCode key) const
{
    return keys_.WasReleased(KeyIndex(key));
}

std::size_t InputSystem::MouseButtonIndex(int button)
{
    // Checked before the cast, which would turn -1 into a huge index.
    if (button < 0 || button >= kMouseButtonCount) {
        throw ProgrammingError("Invalid mouse button " + std::to_string(button) + " (0 left, 1 right, 2 middle)");
    }
    return static_cast<std::size_t>(button);
}

std::size_t InputSystem::KeyIndex(KeyCode key)
{
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCodeCount) {
        throw ProgrammingError("Invalid key code " + std::to_string(index));
    }
    return static_cast<std::size_t>(index);
}

float InputSystem::KeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const
{
    const bool toNegative = GetKey(negative) || GetKey(negativeAlt);
    const bool toPositive = GetKey(positive) || GetKey(positiveAlt);
    // Two keys for the same direction count once, and opposite directions cancel: A with LeftArrow
    // gives -1, A with D gives 0.
    return static_cast<float>(toPositive) - static_cast<float>(toNegative);
}

} // namespace engine

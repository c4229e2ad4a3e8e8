#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/ButtonTracker.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/InputAxes.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"

namespace engine {

// The player's input as one snapshot per frame. Sources (the SDL event source, a script)
// report device events at any time; BeginFrame, at the start of each frame, turns what
// arrived since the previous frame into the snapshot that every query reads until the next
// BeginFrame. Positions are in pixels with the origin at the bottom left.
//
// The mouse's left button stands in for a finger while mouse-as-touch is on (the default;
// the SDL source turns it off when a touch screen is present): it is reported as touch
// kMouseFingerId, type Indirect, besides being reported as the mouse.
//
// Blanking (something covering the whole screen) takes effect at the next BeginFrame:
// touches, mouse buttons, keys, scrolling, mouse movement and the axes then read as idle.
// A touch in progress is reported Canceled once, then not at all until it ends; a button
// or key held when blanking starts stays released to the game until it is let go.
class InputSystem {
public:
    static constexpr int kMouseButtonCount = 3;
    static constexpr int kMouseFingerId = 0;

    InputSystem();

    // Once per frame, before anything reads input. Feeds the script's entries due by
    // frameIndex first; unscaledDeltaTime drives the smoothed axes.
    void BeginFrame(std::int64_t frameIndex, float unscaledDeltaTime);
    void SetScript(ScriptedInput script);

    // Device events, from the sources.
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position, TouchType type);
    void SetMousePresent(bool present);
    void SetMouseAsTouch(bool enabled);
    // delta is reported separately from the position: a locked cursor moves without
    // changing its position.
    void MoveMouse(Vector2 position, Vector2 delta);
    // 0 left, 1 right, 2 middle.
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void ScrollMouse(Vector2 delta);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void SetFocused(bool focused);

    void SetBlanked(bool blanked) { blanked_ = blanked; }
    bool IsBlanked() const { return blanked_; }
    void SetCursorLockMode(CursorLockMode mode) { cursorLockMode_ = mode; }
    CursorLockMode GetCursorLockMode() const { return cursorLockMode_; }

    // The frame's snapshot.
    int TouchCount() const { return static_cast<int>(touches_.Touches().size()); }
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_.Touches(); }
    bool MousePresent() const { return mousePresent_; }
    Vector2 MousePosition() const { return frameMousePosition_; }
    Vector2 MouseScrollDelta() const { return frameScroll_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    float GetAxis(std::string_view name) const { return axes_.Value(name); }
    float GetAxisRaw(std::string_view name) const { return axes_.Raw(name); }
    bool IsFocused() const { return frameFocused_; }
    // Where the first touch or left-button press that arrived since the previous frame went
    // down, whether or not input is blanked: for the engine's own layers above the blanking
    // (an advertisement placeholder). Empty when none did.
    std::optional<Vector2> UnblankedPointerDown() const { return framePointerDown_; }

private:
    void NotePointerDown(Vector2 position);
    static std::size_t MouseButtonIndex(int button);
    static std::size_t KeyIndex(KeyCode key);
    float KeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const;

    std::optional<ScriptedInput> script_;
    TouchTracker touches_;
    ButtonTracker mouseButtons_;
    ButtonTracker keys_;
    InputAxes axes_;

    bool mousePresent_ = false;
    bool mouseAsTouch_ = true;
    bool mouseTouchActive_ = false;
    Vector2 mousePosition_;
    Vector2 pendingMouseDelta_;
    Vector2 pendingScroll_;
    bool focused_ = true;

    std::optional<Vector2> pendingPointerDown_;
    std::optional<Vector2> framePointerDown_;

    Vector2 frameMousePosition_;
    Vector2 frameScroll_;
    bool frameFocused_ = true;

    bool blanked_ = false;
    CursorLockMode cursorLockMode_ = CursorLockMode::None;
};

} // namespace engine

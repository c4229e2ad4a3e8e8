#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Held state and per-frame press/release edges for a fixed set of buttons (keys, mouse
// buttons). Device events arrive at any time; BeginFrame turns them into the frame's view.
// A press and release between two frames reads as both edges with the button not held.
// While blanked every button reads as idle, and a button held through blanking stays idle
// until it is released, so the game never sees a press it did not see begin.
class ButtonTracker {
public:
    explicit ButtonTracker(std::size_t count);

    void Press(std::size_t index);
    void Release(std::size_t index);
    void BeginFrame(bool blanked);

    bool IsHeld(std::size_t index) const { return buttons_.at(index).held; }
    bool WasPressed(std::size_t index) const { return buttons_.at(index).pressed; }
    bool WasReleased(std::size_t index) const { return buttons_.at(index).released; }

private:
    struct Button {
        bool down = false;
        bool pressPending = false;
        bool releasePending = false;
        bool hiddenUntilRelease = false;
        bool held = false;
        bool pressed = false;
        bool released = false;
    };

    std::vector<Button> buttons_;
};

} // namespace engine

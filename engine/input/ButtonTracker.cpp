/*
 * Collects button events into pending flags, which BeginFrame publishes and clears once per frame.
 */
#include "engine/input/ButtonTracker.h"

namespace engine {

ButtonTracker::ButtonTracker(std::size_t count) : buttons_(count) {}

void ButtonTracker::Press(std::size_t index)
{
    Button& button = buttons_.at(index);
    // A repeated press while down, such as key repeat, must not create another edge.
    if (button.down) {
        return;
    }
    button.down = true;
    button.pressPending = true;
}

void ButtonTracker::Release(std::size_t index)
{
    Button& button = buttons_.at(index);
    if (!button.down) {
        return;
    }
    button.down = false;
    // The game never saw this button held, so its release only ends the hiding.
    if (button.hiddenUntilRelease) {
        button.hiddenUntilRelease = false;
        return;
    }
    button.releasePending = true;
}

void ButtonTracker::BeginFrame(bool blanked)
{
    for (Button& button : buttons_) {
        if (blanked) {
            button.hiddenUntilRelease = button.down;
        }
        const bool visible = !blanked && !button.hiddenUntilRelease;
        button.held = visible && button.down;
        button.pressed = visible && button.pressPending;
        button.released = visible && button.releasePending;
        // Cleared even while blanked, so old edges don't surface afterwards.
        button.pressPending = false;
        button.releasePending = false;
    }
}

} // namespace engine

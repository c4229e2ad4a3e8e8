/*
 * Replays prepared pointer entries into an InputSystem: Add files them under a frame number, and
 * Feed hands over those that are due and then forgets them, either as touches or through
 * FeedAsMouse.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputSystem.h"

namespace engine {

ScriptedInput::ScriptedInput(Target target) : target_(target) {}

void ScriptedInput::Add(std::int64_t frame, int id, TouchPhase phase, Vector2 position)
{
    pending_.emplace(frame, Entry{id, phase, position});
}

void ScriptedInput::Feed(std::int64_t frame, InputSystem& input)
{
    // Entries of skipped frames still count as due: with entries at 3, 5 and 8, Feed(5) delivers 3
    // and 5 and keeps 8.
    const auto due = pending_.upper_bound(frame);
    for (auto it = pending_.begin(); it != due; ++it) {
        const Entry& entry = it->second;
        if (target_ == Target::Mouse) {
            FeedAsMouse(entry, input);
        } else {
            input.QueueTouch(entry.id, entry.phase, entry.position, TouchType::Direct);
        }
    }
    pending_.erase(pending_.begin(), due);
}

void ScriptedInput::FeedAsMouse(const Entry& entry, InputSystem& input)
{
    // The first entry has no earlier position, so it reports no movement.
    const Vector2 delta = mousePosition_ ? entry.position - *mousePosition_ : Vector2::zero;
    mousePosition_ = entry.position;
    input.MoveMouse(entry.position, delta);
    if (entry.phase == TouchPhase::Began) {
        input.PressMouseButton(0);
    } else if (entry.phase == TouchPhase::Ended || entry.phase == TouchPhase::Canceled) {
        input.ReleaseMouseButton(0);
    }
}

} // namespace engine

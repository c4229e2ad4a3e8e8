#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Vector2.h"
#include "engine/input/TouchPhase.h"

namespace engine {

class InputSystem;

// Pointer input written down ahead of time (tests, the headless edition's input file),
// fed into an InputSystem frame by frame as a player's fingers would be. Positions are in
// pixels, origin at the bottom left. A Began touch stays held (reading Stationary on
// frames without an entry) until its Ended or Canceled entry.
// With Target::Mouse the entries drive the mouse and its left button instead; ids are
// then ignored, as there is one mouse.
class ScriptedInput {
public:
    enum class Target { Touch, Mouse };

    explicit ScriptedInput(Target target = Target::Touch);

    void Add(std::int64_t frame, int id, TouchPhase phase, Vector2 position);

    // Whether it has entries that arrive as touches.
    bool FeedsTouches() const { return target_ == Target::Touch && !pending_.empty(); }

    // Feeds every entry not fed yet whose frame is at or before this one, in frame order
    // and, within a frame, in the order added.
    void Feed(std::int64_t frame, InputSystem& input);

private:
    struct Entry {
        int id;
        TouchPhase phase;
        Vector2 position;
    };

    void FeedAsMouse(const Entry& entry, InputSystem& input);

    Target target_;
    std::multimap<std::int64_t, Entry> pending_;
    std::optional<Vector2> mousePosition_;
};

} // namespace engine

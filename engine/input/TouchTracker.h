#pragma once

#include <deque>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns touch events, which arrive at any time, into one list of touches per frame.
// A touch changes phase at most once a frame: an end that arrives in the frame its touch
// began (a quick tap) is held back to the next frame, so Began is never missed; likewise
// a new touch reusing an id that ended this frame waits a frame.
// While blanked, a touch the game was following is reported Canceled once and then hidden
// until it ends; touches that begin while blanked are never reported.
class TouchTracker {
public:
    // phase is Began, Moved, Ended or Canceled; Stationary adds nothing.
    void Queue(int fingerId, TouchPhase phase, Vector2 position, TouchType type);
    void BeginFrame(bool blanked);

    const std::vector<Touch>& Touches() const { return reported_; }

private:
    struct QueuedEvent {
        int fingerId;
        TouchPhase phase;
        Vector2 position;
        TouchType type;
    };
    struct TrackedTouch {
        Touch touch;
        Vector2 frameStartPosition;
        bool changedPhase = false;
        bool hidden = false;
    };

    void DropFinishedAndRestart();
    void ApplyQueue(bool blanked);
    bool Apply(const QueuedEvent& event, bool blanked);
    void SettlePhases();
    void Report(bool blanked);
    TrackedTouch* Find(int fingerId);

    std::deque<QueuedEvent> queue_;
    std::vector<TrackedTouch> tracked_;
    std::vector<Touch> reported_;
};

} // namespace engine

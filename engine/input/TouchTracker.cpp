/*
 * Turns queued touch events into the list of touches for one frame. Queue only stores events;
 * BeginFrame removes finished touches, applies the events, settles phases and movement, and
 * rebuilds the list, in that order. tracked_ carries the real state from frame to frame, while
 * reported_ is the copy handed out, the only place where blanking changes a phase.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

namespace {

bool IsFinished(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

void TouchTracker::Queue(int fingerId, TouchPhase phase, Vector2 position, TouchType type)
{
    if (phase == TouchPhase::Stationary) {
        return;
    }
    queue_.push_back({fingerId, phase, position, type});
}

void TouchTracker::BeginFrame(bool blanked)
{
    DropFinishedAndRestart();
    ApplyQueue(blanked);
    SettlePhases();
    Report(blanked);
}

// Finished touches had their one frame in the last report and go now. The rest start as
// Stationary, with movement measured from where they stand here.
void TouchTracker::DropFinishedAndRestart()
{
    std::erase_if(tracked_, [](const TrackedTouch& t) { return IsFinished(t.touch.phase); });
    for (TrackedTouch& t : tracked_) {
        t.frameStartPosition = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
        t.changedPhase = false;
    }
}

void TouchTracker::ApplyQueue(bool blanked)
{
    // Once one event of a finger has to wait, every later event of that finger waits too,
    // so a finger's events are always applied in the order they arrived.
    std::deque<QueuedEvent> waiting;
    std::unordered_set<int> waitingFingers;
    for (const QueuedEvent& event : queue_) {
        if (waitingFingers.contains(event.fingerId) || !Apply(event, blanked)) {
            waitingFingers.insert(event.fingerId);
            waiting.push_back(event);
        }
    }
    queue_ = std::move(waiting);
}

// Returns false if the event must wait for a later frame, and true if it is used up, which
// includes being dropped because no touch has its id.
bool TouchTracker::Apply(const QueuedEvent& event, bool blanked)
{
    TrackedTouch* tracked = Find(event.fingerId);
    if (tracked != nullptr && IsFinished(tracked->touch.phase)) {
        return false;
    }
    if (event.phase == TouchPhase::Began) {
        // A second Began for a finger still held only moves it; the touch keeps its phase.
        if (tracked != nullptr) {
            tracked->touch.position = event.position;
            return true;
        }
        Touch touch{event.fingerId, TouchPhase::Began, event.position, Vector2::zero, event.type};
        // changedPhase starts true, so an end arriving in this same frame has to wait. hidden
        // takes the blanked state at birth and is never cleared, so such a touch stays unreported
        // even after blanking stops.
        tracked_.push_back({touch, event.position, true, blanked});
        return true;
    }
    if (tracked == nullptr) {
        return true;
    }
    if (event.phase == TouchPhase::Moved) {
        tracked->touch.position = event.position;
        return true;
    }
    // For a tap whose Began and Ended are queued together, the Ended stops here in the first
    // frame; the next frame clears changedPhase and applies it.
    if (tracked->changedPhase) {
        return false;
    }
    tracked->touch.phase = event.phase;
    tracked->touch.position = event.position;
    tracked->changedPhase = true;
    return true;
}

void TouchTracker::SettlePhases()
{
    for (TrackedTouch& t : tracked_) {
        Touch& touch = t.touch;
        // Moves applied in the frame of the Began only shift where the touch starts, and the next
        // frame measures from there.
        if (touch.phase == TouchPhase::Began) {
            touch.deltaPosition = Vector2::zero;
            continue;
        }
        touch.deltaPosition = touch.position - t.frameStartPosition;
        const bool moved = touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f;
        if (touch.phase == TouchPhase::Stationary && moved) {
            touch.phase = TouchPhase::Moved;
        }
    }
}

void TouchTracker::Report(bool blanked)
{
    reported_.clear();
    for (TrackedTouch& t : tracked_) {
        if (t.hidden) {
            continue;
        }
        reported_.push_back(t.touch);
        // Hiding comes after the copy, so the touch is reported this one time. Only the copy
        // becomes Canceled; the tracked touch keeps its phase and is followed until it really
        // ends.
        if (blanked) {
            t.hidden = true;
            if (!IsFinished(t.touch.phase)) {
                reported_.back().phase = TouchPhase::Canceled;
            }
        }
    }
}

// The pointer leads into tracked_, so it is valid only until an element is added or removed.
TouchTracker::TrackedTouch* TouchTracker::Find(int fingerId)
{
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [fingerId](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
    return it == tracked_.end() ? nullptr : &*it;
}

} // namespace engine

#pragma once

namespace engine {

// Where a touch is in its life during one frame. A held touch that did not move reads
// Stationary; Ended and Canceled are reported for exactly one frame.
enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

} // namespace engine

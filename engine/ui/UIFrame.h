#pragma once

namespace engine {

// The toolkit's per-frame step. The frame loop calls Step once a frame, right after input is
// read: root canvases take the screen's size and every layout is rebuilt, then the current
// event system updates its input modules and its active module turns the frame's pointers
// into events.
class UIFrame {
public:
    // unscaledTime: real seconds since start at this frame; unscaledDeltaTime: the real length
    // of the frame. Scroll views and click counting read them until the next Step.
    static void Step(float unscaledTime, float unscaledDeltaTime);

    static float UnscaledTime();
    static float UnscaledDeltaTime();
};

} // namespace engine

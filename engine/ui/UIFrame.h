#pragma once

namespace engine {

// The toolkit's per-frame step. The frame loop calls Step once a frame, right after input is
// read: root canvases take the screen's size and every layout is rebuilt, then the current
// event system updates its input modules and its active module turns the frame's pointers
// into events.
class UIFrame {
public:
    static void Step();
};

} // namespace engine

#pragma once

#include "engine/platform/PixelSize.h"

namespace engine {

// Where a GLES 3.0 context comes from: a window on a display, or an offscreen framebuffer.
// Creating one makes its GL context current on the calling thread.
class GraphicsContext {
public:
    GraphicsContext() = default;
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;
    virtual ~GraphicsContext() = default;

    // The size of what a frame is drawn into, in pixels (a window's may change).
    virtual PixelSize DrawableSize() const = 0;
    // Directs drawing to the frame's framebuffer, with the viewport covering it.
    virtual void BindFramebuffer() = 0;
    // Shows the finished frame.
    virtual void Present() = 0;
    // Brings in pending window-system events, leaving them queued for input to read.
    virtual void PumpEvents() = 0;
    // True once the user has asked to close (the window's close button, or an interrupt).
    virtual bool ShouldClose() const = 0;
};

} // namespace engine

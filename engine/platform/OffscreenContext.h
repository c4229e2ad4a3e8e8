#pragma once

#include "engine/platform/GraphicsContext.h"

#include <memory>

namespace engine {

class Image;
class RenderTarget;

// A GLES 3.0 context on EGL's surfaceless platform (Mesa's software rasteriser here) that
// draws frames into a render target of a fixed size. It never opens a display.
class OffscreenContext final : public GraphicsContext {
public:
    explicit OffscreenContext(PixelSize size);
    ~OffscreenContext() override;

    PixelSize DrawableSize() const override;
    void BindFramebuffer() override;
    void Present() override {}
    void PumpEvents() override {}
    bool ShouldClose() const override { return false; }

    // The frame drawn so far, top row first.
    Image ReadPixels() const;

private:
    void* display_;
    void* context_;
    std::unique_ptr<RenderTarget> frame_;
};

} // namespace engine

#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/PixelSize.h"
#include "engine/platform/WindowContext.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

// The desktop edition's window: opens it, feeds its events to Input, keeps the device's
// screen size on the window's drawable size, and draws each frame into it.
class DesktopWindow {
public:
    // Throws WindowUnavailableError when the window cannot be opened.
    explicit DesktopWindow(PixelSize requested);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Every event the window system has queued goes to Input; then the screen size is
    // brought up to date, so a resize reaches the cameras in the same frame.
    void PumpEventsIntoInput();
    bool ShouldClose() const { return context_->ShouldClose(); }

    void RenderFrame();
    // Draws the frame, saves the window's framebuffer as a PNG before presenting it.
    void RenderFrameToPng(const std::filesystem::path& path);

private:
    void UpdateScreenSize();

    std::unique_ptr<WindowContext> context_;
    // Declared after the context: its GL objects go while the context lives.
    RenderPipeline pipeline_;
};

} // namespace engine

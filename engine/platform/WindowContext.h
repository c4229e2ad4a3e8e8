#pragma once

#include "engine/platform/GraphicsContext.h"

#include <atomic>
#include <cstdint>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

// A resizable SDL2 window with a GLES 3.0 context, sized to `requested` (portrait by
// default) and scaled down, aspect kept, to fit the display's usable area. Throws a
// std::runtime_error saying so when there is no display to open it on.
class WindowContext final : public GraphicsContext {
public:
    static constexpr PixelSize kDefaultSize{720, 1280};

    explicit WindowContext(const std::string& title, PixelSize requested = kDefaultSize);
    ~WindowContext() override;

    PixelSize DrawableSize() const override;
    void BindFramebuffer() override;
    void Present() override;
    void PumpEvents() override;
    bool ShouldClose() const override { return closeRequested_; }

    // For the input layer, which reads the window's size and confines the cursor to it.
    SDL_Window* SdlWindow() const { return window_; }

private:
    // Sees every event as SDL queues it, possibly on another thread.
    static int WatchEvent(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t windowId_ = 0;
    std::atomic<bool> closeRequested_ = false;
};

} // namespace engine

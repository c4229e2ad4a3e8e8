#include "engine/platform/WindowContext.h"

#include <SDL.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("cannot open a window: " + what + " (SDL: " + SDL_GetError() + ")");
}

void RequestGles3()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Without these SDL probes each driver in turn, and the Wayland client library prints its own
// complaint on stderr; SDL_VIDEODRIVER still lets a user pick any driver (a bare console's).
bool DisplayAdvertised()
{
#if defined(__linux__) && !defined(__ANDROID__)
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("SDL_VIDEODRIVER") != nullptr;
#else
    return true;
#endif
}

// SDL falls back on drivers that show nothing when it finds no display.
bool DrawsOnADisplay()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy";
}

PixelSize FittedToDisplay(PixelSize requested)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return requested;
    }
    return requested.ScaledDownToFit({usable.w, usable.h});
}

} // namespace

WindowContext::WindowContext(const std::string& title, PixelSize requested)
{
    if (!DisplayAdvertised()) {
        throw std::runtime_error("cannot open a window: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("no display is available");
    }
    try {
        if (!DrawsOnADisplay()) {
            SDL_SetError("only the %s video driver is available", SDL_GetCurrentVideoDriver());
            Fail("no display is available");
        }
        RequestGles3();
        const PixelSize size = FittedToDisplay(requested);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            Fail("the window cannot be created");
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            Fail("no OpenGL ES 3.0 context is available");
        }
    } catch (...) {
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    windowId_ = SDL_GetWindowID(window_);
    SDL_GL_SetSwapInterval(1);
    SDL_AddEventWatch(WatchEvent, this);
}

WindowContext::~WindowContext()
{
    SDL_DelEventWatch(WatchEvent, this);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL video stays up for the rest of the process: quitting it closes the display,
    // which unloads the GL driver, and LeakSanitizer then reports the driver's globals as
    // leaks it cannot name or suppress.
}

PixelSize WindowContext::DrawableSize() const
{
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void WindowContext::BindFramebuffer()
{
    const PixelSize size = DrawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
}

void WindowContext::Present()
{
    SDL_GL_SwapWindow(window_);
}

void WindowContext::PumpEvents()
{
    SDL_PumpEvents();
}

int WindowContext::WatchEvent(void* self, SDL_Event* event)
{
    auto& window = *static_cast<WindowContext*>(self);
    const bool closesThisWindow = event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE &&
                                  event->window.windowID == window.windowId_;
    if (event->type == SDL_QUIT || closesThisWindow) {
        window.closeRequested_ = true;
    }
    return 0;
}

} // namespace engine

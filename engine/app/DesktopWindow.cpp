/*
 * Opens the window context and serves it frame by frame: PumpEventsIntoInput drains SDL's queue
 * into Input, then RenderFrame or RenderFrameToPng draws through the pipeline and presents. The
 * drawable size goes to DeviceInfo at construction and again after each pump.
 */
#include "engine/app/DesktopWindow.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/app/WindowUnavailableError.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {

namespace {

std::unique_ptr<WindowContext> OpenWindow(PixelSize requested)
{
    Input::ConfigureSdlHints();
    try {
        return std::make_unique<WindowContext>("Penmarrow", requested);
    } catch (const std::runtime_error& error) {
        throw WindowUnavailableError(error.what());
    }
}

} // namespace

DesktopWindow::DesktopWindow(PixelSize requested) : context_(OpenWindow(requested))
{
    Input::AttachSdlWindow(context_->SdlWindow());
    UpdateScreenSize();
}

void DesktopWindow::PumpEventsIntoInput()
{
    context_->PumpEvents();
    SDL_Event event;
    // SDL_PeepEvents takes events off the queue without gathering more, so the loop ends once the
    // queue is empty; a negative result, an error, ends it too.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Input::HandleSdlEvent(event);
    }
    UpdateScreenSize();
}

void DesktopWindow::RenderFrame()
{
    pipeline_.RenderFrame(*context_);
    context_->Present();
}

void DesktopWindow::RenderFrameToPng(const std::filesystem::path& path)
{
    const Image frame = pipeline_.RenderFrameToImage(*context_);
    // Presenting can leave the back buffer undefined, so the pixels are read before it.
    context_->Present();
    frame.WritePng(path);
}

void DesktopWindow::UpdateScreenSize()
{
    const PixelSize size = context_->DrawableSize();
    DeviceInfo::Current().SetScreenSize(size.width, size.height);
}

} // namespace engine

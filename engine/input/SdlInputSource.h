#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/core/Vector2.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/InputSystem.h"

namespace engine {

// The desktop edition's input: takes the SDL events the application pumps and reports them
// to an InputSystem. It creates no window; it is told the window (or just its size) to
// convert coordinates: x is SDL's x, y_bottom = height - y_sdl (SDL counts rows from the
// top), so the window's top edge reads y = height. Normalised touch coordinates are scaled
// by the window size the same way.
// Mouse events SDL synthesises from touches and touches it synthesises from the mouse are
// ignored (and switched off by ConfigureHints), so a touch is never counted twice. SDL's
// finger ids are mapped to small ids, the lowest free one for each new finger. The mouse
// stands in for a finger only while SDL knows no touch device.
class SdlInputSource {
public:
    // Call before SDL_Init.
    static void ConfigureHints();

    explicit SdlInputSource(InputSystem& input);

    // Takes the window's size and keeps the window for confining the cursor.
    void SetWindow(SDL_Window* window);
    void SetWindowSize(int width, int height);

    void Handle(const SDL_Event& event);

    // Locked uses SDL's relative mouse mode; Confined grabs the mouse in the window.
    void ApplyCursorLockMode(CursorLockMode mode);

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };

    void HandleWindow(const SDL_WindowEvent& event);
    void HandleMouseMotion(const SDL_MouseMotionEvent& event);
    void HandleMouseButton(const SDL_MouseButtonEvent& event);
    void HandleMouseWheel(const SDL_MouseWheelEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);

    Vector2 FromWindow(float x, float y) const;
    int FingerIdFor(SDL_TouchID device, SDL_FingerID finger, bool isNew);
    void ReleaseFingerId(int id);

    InputSystem& input_;
    SDL_Window* window_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<Finger> fingers_;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// The input of the running application, for game code: reads the frame's snapshot of one
// engine-wide InputSystem (see there for the semantics). The application and the frame
// loop drive it through the functions in the first group.
class Input {
public:
    // Desktop edition: ConfigureSdlHints before SDL_Init, AttachSdlWindow once the window
    // exists, HandleSdlEvent for every event pumped.
    static void ConfigureSdlHints();
    static void AttachSdlWindow(SDL_Window* window);
    static void HandleSdlEvent(const SDL_Event& event);
    // Headless edition and tests: feeds this script from the next BeginFrame on.
    static void SetScript(ScriptedInput script);
    // The frame loop, once per frame before anything reads input.
    static void BeginFrame(std::int64_t frameIndex, float unscaledDeltaTime);
    // The engine, while something takes the whole screen.
    static void SetBlanked(bool blanked);
    // Back to the state at start-up, SDL detached (between tests).
    static void Reset();
    static InputSystem& System();

    static int TouchCount();
    static Touch GetTouch(int index);
    static bool MousePresent();
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool IsApplicationFocused();
    // Read below the blanking; see InputSystem::UnblankedPointerDown.
    static std::optional<Vector2> UnblankedPointerDown();

    static void SetCursorLockMode(CursorLockMode mode);
    static CursorLockMode GetCursorLockMode();
};

} // namespace engine

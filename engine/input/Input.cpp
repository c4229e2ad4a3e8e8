/*
 * Backs the static input functions with one shared state: the input system and, once a window is
 * attached, the SDL source that feeds it. Queries forward to the system and work without a window.
 * SDL events need AttachSdlWindow first, while a script can drive the system on its own.
 */
#include "engine/input/Input.h"

#include <optional>
#include <utility>

#include "engine/core/ProgrammingError.h"
#include "engine/input/SdlInputSource.h"

namespace engine {

namespace {

struct InputState {
    // Declared before sdl, which is constructed from it: members are destroyed in reverse order,
    // so the source goes first.
    InputSystem system;
    std::optional<SdlInputSource> sdl;
};

InputState& State()
{
    // Built on the first call, so it is ready even when another static initializer asks for it.
    static InputState state;
    return state;
}

} // namespace

void Input::ConfigureSdlHints()
{
    SdlInputSource::ConfigureHints();
}

void Input::AttachSdlWindow(SDL_Window* window)
{
    InputState& state = State();
    // A second attach destroys the earlier source and builds a new one on the same system.
    state.sdl.emplace(state.system);
    state.sdl->SetWindow(window);
    // Applies a mode that was chosen before the window existed.
    state.sdl->ApplyCursorLockMode(state.system.GetCursorLockMode());
}

void Input::HandleSdlEvent(const SDL_Event& event)
{
    InputState& state = State();
    if (!state.sdl) {
        throw ProgrammingError("Input::HandleSdlEvent called before Input::AttachSdlWindow");
    }
    state.sdl->Handle(event);
}

void Input::SetScript(ScriptedInput script)
{
    System().SetScript(std::move(script));
}

void Input::BeginFrame(std::int64_t frameIndex, float unscaledDeltaTime)
{
    System().BeginFrame(frameIndex, unscaledDeltaTime);
}

void Input::SetBlanked(bool blanked)
{
    System().SetBlanked(blanked);
}

void Input::Reset()
{
    InputState& state = State();
    // Dropped before the system it was built from is replaced.
    state.sdl.reset();
    // Assigned in place, so references obtained from System() still refer to the live object.
    state.system = InputSystem();
}

InputSystem& Input::System()
{
    return State().system;
}

int Input::TouchCount() { return System().TouchCount(); }
// Returns a copy, which stays usable after the next BeginFrame.
Touch Input::GetTouch(int index) { return System().GetTouch(index); }
bool Input::MousePresent() { return System().MousePresent(); }
Vector2 Input::MousePosition() { return System().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return System().MouseScrollDelta(); }
bool Input::GetMouseButton(int button) { return System().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }
bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
float Input::GetAxis(std::string_view name) { return System().GetAxis(name); }
float Input::GetAxisRaw(std::string_view name) { return System().GetAxisRaw(name); }
bool Input::IsApplicationFocused() { return System().IsFocused(); }

std::optional<Vector2> Input::UnblankedPointerDown() { return System().UnblankedPointerDown(); }

void Input::SetCursorLockMode(CursorLockMode mode)
{
    InputState& state = State();
    // Stored even with no window attached, so that AttachSdlWindow can pick it up.
    state.system.SetCursorLockMode(mode);
    if (state.sdl) {
        state.sdl->ApplyCursorLockMode(mode);
    }
}

CursorLockMode Input::GetCursorLockMode()
{
    return System().GetCursorLockMode();
}

} // namespace engine

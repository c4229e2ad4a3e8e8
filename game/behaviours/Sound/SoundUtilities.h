#pragma once

namespace Game {

class SoundUtilities {
public:
    static constexpr const char* UI_FUNCTION_SOUND_NAME = "UI_Function";

    // Executes the player registered under the UI click name; silent when none is registered
    // (the click sound switched off) or no controller is.
    static void PlayFunctionSe();
};

} // namespace Game

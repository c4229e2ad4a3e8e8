#pragma once

#include "engine/core/Event.h"

namespace engine {

class AudioOutput;

// The one output that the game's audio plays on. The application registers its own; until
// it does (and in tests), a silent output made on first use stands in.
class AudioSystem {
public:
    // Null goes back to the stand-in. The listener's volume and pause carry over, and every
    // voice on the previous output moves to the new one (stopped, settings kept) before
    // this returns, so the previous output may be destroyed once it has.
    static void SetOutput(AudioOutput* output);
    static AudioOutput& Output();

    // Raised by SetOutput once the new output is current: whoever holds a voice on the
    // previous one replaces it with one on Output().
    static Event<>& OutputChanged();
};

} // namespace engine

#pragma once

namespace engine {

// Desktop: a window, the audio device and the system clock. Headless: no display, silent
// audio, a fixed frame delta and a local clock from a given start moment. The
// playable-advertisement edition is a flag on either.
enum class Edition { Desktop, Headless };

} // namespace engine

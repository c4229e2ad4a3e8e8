#pragma once

namespace engine {

// Desktop: a window and the system clock (the window comes with the renderer). Headless:
// no window, a fixed frame delta and a local clock from a given start moment. The
// playable-advertisement edition is a flag on either.
enum class Edition { Desktop, Headless };

} // namespace engine

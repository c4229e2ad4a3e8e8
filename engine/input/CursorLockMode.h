#pragma once

namespace engine {

// Locked: the cursor is hidden and only relative motion is reported (mouse look).
// Confined: the cursor cannot leave the window.
enum class CursorLockMode {
    None,
    Locked,
    Confined,
};

} // namespace engine

#pragma once

namespace engine {

// Direct: a finger on the screen. Indirect: a pointer that is not on the screen itself
// (the mouse standing in for a finger).
enum class TouchType {
    Direct,
    Indirect,
};

} // namespace engine

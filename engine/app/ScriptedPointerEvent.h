#pragma once

#include <cstdint>

namespace engine {

// One pointer event of a headless input script, delivered in the input stage of its frame.
struct ScriptedPointerEvent {
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };

    std::int64_t frame = 1;
    int id = 0;
    Phase phase = Phase::Began;
    // Pixels, origin at the bottom left.
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace engine

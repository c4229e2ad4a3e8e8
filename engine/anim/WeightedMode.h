#pragma once

namespace engine {

// Which of a keyframe's tangents use their weight; the values are the integers of the JSON form.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

} // namespace engine

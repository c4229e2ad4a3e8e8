#pragma once

namespace engine {

// Continuous sweeps a fast body between its poses so it does not tunnel through thin colliders.
enum class CollisionDetectionMode { Discrete, Continuous };

} // namespace engine

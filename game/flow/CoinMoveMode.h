#pragma once

namespace Game {

// Where a coin flies: to an element of the user interface, or to a transform in the world.
enum class CoinMoveMode { UI = 0, WorldPosition = 1 };

} // namespace Game

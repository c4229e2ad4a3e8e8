#pragma once

namespace Utilities {

enum class SplineWalkerMode { Once = 0, Loop = 1, PingPong = 2 };

} // namespace Utilities

#pragma once

namespace Utilities {

enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

} // namespace Utilities

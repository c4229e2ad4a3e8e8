#pragma once

#include "engine/core/Behaviour.h"

namespace Utilities {

// Has no fields, and its callbacks do nothing; templates may still name it.
class BezierCurveWithDirections : public engine::Behaviour {};

} // namespace Utilities

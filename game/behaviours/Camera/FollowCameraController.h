#pragma once

#include "engine/core/Behaviour.h"

namespace Utilities {

// A marker that templates carry; it has no behaviour.
class FollowCameraController : public engine::Behaviour {};

} // namespace Utilities

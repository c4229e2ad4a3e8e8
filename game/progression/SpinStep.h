#pragma once

#include "engine/core/RectTransform.h"

namespace Game {

// One frame of a loading mark's spin: the rotation advances by the frame time × speed and the
// anchor (when there is one) is turned to it about z in world space.
void SpinStep(engine::RectTransform* anchor, float rotationSpeed, float& currentRotation);

} // namespace Game

#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/TouchPhase.h"
#include "engine/input/TouchType.h"

namespace engine {

// One touch as the current frame sees it. Positions are in pixels with the origin at the
// bottom left; deltaPosition is the movement since the previous frame (zero on Began).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    TouchType type = TouchType::Direct;
};

} // namespace engine

#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class Camera;

// A component that may turn away hits on the graphics at and below its object.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

} // namespace engine

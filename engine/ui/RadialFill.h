#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

namespace engine {

class VertexHelper;

// The part of a rectangle a sweep about a centre covers, as a fan of triangles: from the
// direction at startDegrees (counter-clockwise from +x) through sweepDegrees, clockwise or
// not. The centre is a fraction of the rectangle inside it or on its edge, and every direction
// of the sweep must point into the rectangle. Texture coordinates follow the position
// across uv (xMin, yMin, xMax, yMax).
class RadialFill {
public:
    struct Sweep {
        Vector2 centre;
        float startDegrees = 0.0f;
        float sweepDegrees = 360.0f;
        bool clockwise = true;
    };

    static void Add(VertexHelper& vertices, const Rect& rect, const Vector4& uv, const Color& color,
                    const Sweep& sweep);
};

} // namespace engine

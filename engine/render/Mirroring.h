#pragma once

#include "engine/core/Matrix4x4.h"

namespace engine {

// Whether the matrix turns space inside out (a negative determinant of its 3x3 part), which
// turns the winding of the triangles it carries round.
inline bool Mirrors(const Matrix4x4& m)
{
    const float determinant = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                              m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                              m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return determinant < 0.0f;
}

} // namespace engine

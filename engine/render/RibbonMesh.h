#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

#include <span>

namespace engine {

class Mesh;
struct CameraView;

// A strip through a chain of world-space points, turned about the chain to face one camera:
// each point gives two vertices, half its width to either side, in its colour (alpha
// included). u runs 0..1 along the chain by distance, v from 0 on one edge to 1 on the other.
// Points that coincide with the one before count once.
class RibbonMesh {
public:
    struct Point {
        Vector3 position;
        float width = 1.0f;
        Color color = Color::white;
    };

    // Replaces mesh's contents with the strip, carried into the space whose local-to-world
    // matrix is localToWorld (it must be invertible). False, and the mesh left empty, when
    // fewer than two distinct points remain.
    static bool Build(std::span<const Point> points, const CameraView& view, const Matrix4x4& localToWorld,
                      Mesh& mesh);
};

} // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Mesh;

// The triangles that draw one system's particles, gathered in world space and written into a
// mesh in the renderer's own space. Every triangle is wound clockwise as seen from its front.
class ParticleGeometry {
public:
    // Corners centre ± halfRight ± halfUp, its front on the side toward which
    // Cross(halfUp, halfRight) points; UVs 0..1 from the corner at -halfRight - halfUp.
    void AddQuad(const Vector3& centre, const Vector3& halfRight, const Vector3& halfUp, const Color& color);
    // Every sub-mesh of mesh carried by placement, its colours (white when it has none) times color.
    void AddMesh(const Mesh& mesh, const Matrix4x4& placement, const Color& color);

    bool IsEmpty() const { return positions_.empty(); }

    // Replaces mesh's contents with the geometry carried into the space whose local-to-world
    // matrix is localToWorld (it must be invertible).
    void WriteTo(Mesh& mesh, const Matrix4x4& localToWorld) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<std::int32_t> triangles_;
};

} // namespace engine

/*
 * Collects quads and meshes as one set of world-space triangles, then writes them into a Mesh in
 * an object's local space. AddQuad and AddMesh append to parallel arrays, with one entry per
 * vertex in each, and offset their triangle indices by the vertices already there. WriteTo
 * converts copies, so the collected data stays unchanged.
 */
#include "engine/particles/ParticleGeometry.h"

#include <utility>

#include "engine/core/Mesh.h"

namespace engine {

namespace {

// The sign tells whether the matrix mirrors: a scale of (-1, 1, 1) gives -1, while (-1, -1, 1)
// gives 1, since two flips make a rotation.
float Determinant3x3(const Matrix4x4& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The local normal that the shaders' inverse-transpose carries back to this world normal.
Vector3 LocalNormal(const Matrix4x4& localToWorld, const Vector3& worldNormal)
{
    const Matrix4x4& m = localToWorld;
    // Multiplies by the transpose of the upper 3x3 part, which the inverse-transpose undoes except
    // for length; hence the normalising.
    return Vector3(m(0, 0) * worldNormal.x + m(1, 0) * worldNormal.y + m(2, 0) * worldNormal.z,
                   m(0, 1) * worldNormal.x + m(1, 1) * worldNormal.y + m(2, 1) * worldNormal.z,
                   m(0, 2) * worldNormal.x + m(1, 2) * worldNormal.y + m(2, 2) * worldNormal.z)
        .Normalized();
}

} // namespace

void ParticleGeometry::AddQuad(const Vector3& centre, const Vector3& halfRight, const Vector3& halfUp,
                               const Color& color)
{
    // Has to be read before the corners are added, as it is the index of the first of them.
    const auto first = static_cast<std::int32_t>(positions_.size());
    positions_.insert(positions_.end(), {centre - halfRight - halfUp, centre - halfRight + halfUp,
                                         centre + halfRight + halfUp, centre + halfRight - halfUp});
    // The order of the operands matches the winding of the triangles below: for a right of (1, 0,
    // 0) and an up of (0, 1, 0), both face (0, 0, -1).
    const Vector3 normal = Vector3::Cross(halfUp, halfRight).Normalized();
    normals_.insert(normals_.end(), 4, normal);
    colors_.insert(colors_.end(), 4, color);
    uv_.insert(uv_.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    // Two triangles share the diagonal from corner 0 to corner 2. For a second quad, first is 4
    // and the indices are 4, 5, 6 and 4, 6, 7.
    triangles_.insert(triangles_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void ParticleGeometry::AddMesh(const Mesh& mesh, const Matrix4x4& placement, const Color& color)
{
    const auto first = static_cast<std::int32_t>(positions_.size());
    const int count = mesh.VertexCount();
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        positions_.push_back(placement.MultiplyPoint3x4(mesh.Vertices()[index]));
        normals_.push_back(mesh.Normals().empty() ? Vector3::zero
                                                  : placement.MultiplyVector(mesh.Normals()[index]).Normalized());
        colors_.push_back(mesh.Colors().empty() ? color : mesh.Colors()[index] * color);
        uv_.push_back(mesh.Uv().empty() ? Vector2(0, 0) : mesh.Uv()[index]);
    }
    // A mirroring placement turns the triangles round; winding them back keeps them facing out.
    const bool mirrored = Determinant3x3(placement) < 0.0f;
    const std::vector<std::int32_t> triangles = mesh.Triangles();
    // Stops before an incomplete last triple. After 10 earlier vertices, triangle 0, 1, 2 becomes
    // 10, 11, 12, or 10, 12, 11 when mirrored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        triangles_.insert(triangles_.end(), {first + triangles[i], first + triangles[mirrored ? i + 2 : i + 1],
                                             first + triangles[mirrored ? i + 1 : i + 2]});
    }
}

void ParticleGeometry::WriteTo(Mesh& mesh, const Matrix4x4& localToWorld) const
{
    const Matrix4x4 worldToLocal = localToWorld.Inverse();
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    positions.reserve(positions_.size());
    normals.reserve(normals_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        positions.push_back(worldToLocal.MultiplyPoint3x4(positions_[i]));
        normals.push_back(LocalNormal(localToWorld, normals_[i]));
    }
    // The pipeline winds the front the other way for a mirroring object; the triangles here
    // are already right in the world, so they are turned round to match.
    std::vector<std::int32_t> triangles = triangles_;
    if (Determinant3x3(localToWorld) < 0.0f) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            std::swap(triangles[i + 1], triangles[i + 2]);
        }
    }
    // The old contents go first and the vertices come before the triangles that index them, so no
    // index refers to a vertex of the previous contents. The bounds come last, once the new
    // positions are in place.
    mesh.Clear();
    mesh.SetVertices(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(colors_);
    mesh.SetUv(uv_);
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
}

} // namespace engine

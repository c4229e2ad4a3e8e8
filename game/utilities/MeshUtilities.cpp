/*
 * Scans every vertex of a mesh for the one nearest to a point and returns it with its normal.
 */
#include "game/utilities/MeshUtilities.h"

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/ProgrammingError.h"

namespace Utilities {

using engine::Vector3;

MeshUtilities::Attribute MeshUtilities::GetClosestVertexAttributes(const engine::Mesh& mesh, const Vector3& point)
{
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    // The normal is read at the vertex's index, so both lists must match in length.
    if (vertices.empty() || normals.size() != vertices.size()) {
        throw engine::ProgrammingError("GetClosestVertexAttributes needs a mesh with vertices and their normals");
    }
    float best = std::numeric_limits<float>::infinity();
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        const float dy = point.y - v.y;
        const float dx = point.x - v.x;
        const float dz = point.z - v.z;
        // Squared distances sort the same way as distances, so no root is needed.
        const float d = dy * dy + dx * dx + dz * dz;
        // A NaN distance fails this test; if all are NaN, vertex 0 is returned.
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return Attribute(vertices[bestIndex], normals[bestIndex]);
}

} // namespace Utilities

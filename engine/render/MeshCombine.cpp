/*
 * Joins sub-meshes of several meshes into one. Unusable instances are dropped first, then the
 * remaining ones decide which optional attributes the result has, and each in turn appends its
 * vertices and its re-based triangles to a scratch Combined. Only when that is complete is target
 * cleared and filled, so a list that includes target itself is still read intact.
 */
#include "engine/render/MeshCombine.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/Mirroring.h"

namespace engine {

namespace {

// Gathers the result before it is moved into the target. Each attribute array ends up either empty
// or level with vertices, provided the source meshes' own arrays are.
struct Combined {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<std::vector<std::int32_t>> subMeshes;
};

bool IsUsable(const CombineInstance& instance, std::size_t index)
{
    if (instance.mesh == nullptr) {
        Log::Error("combine instance " + std::to_string(index) + " has no mesh");
        return false;
    }
    if (instance.subMeshIndex < 0 || instance.subMeshIndex >= instance.mesh->SubMeshCount()) {
        Log::Error("combine instance " + std::to_string(index) + " names sub-mesh " +
                   std::to_string(instance.subMeshIndex) + " of a mesh with " +
                   std::to_string(instance.mesh->SubMeshCount()));
        return false;
    }
    return true;
}

// Appends source's values, or fallbacks for a mesh without them, when any instance has them.
template <class T, class Convert>
void AppendAttribute(std::vector<T>& into, const std::vector<T>& source, std::size_t vertexCount, bool wanted,
                     const T& fallback, Convert convert)
{
    if (!wanted) {
        return;
    }
    // Without the filler, later instances' values would slide onto this mesh's vertices.
    if (source.empty()) {
        into.insert(into.end(), vertexCount, fallback);
        return;
    }
    std::transform(source.begin(), source.end(), std::back_inserter(into), convert);
}

} // namespace

void CombineMeshes(Mesh& target, const std::vector<CombineInstance>& combine, bool mergeSubMeshes, bool useMatrices)
{
    std::vector<const CombineInstance*> used;
    for (std::size_t index = 0; index < combine.size(); ++index) {
        if (IsUsable(combine[index], index)) {
            used.push_back(&combine[index]);
        }
    }
    // Asks only the usable instances, so one that was left out can't force an attribute on the
    // result.
    const auto anyHas = [&used](auto attribute) {
        return std::any_of(used.begin(), used.end(),
                           [&](const CombineInstance* i) { return !attribute(*i->mesh).empty(); });
    };
    const bool normals = anyHas([](const Mesh& m) -> const auto& { return m.Normals(); });
    const bool colors = anyHas([](const Mesh& m) -> const auto& { return m.Colors(); });
    const bool uv = anyHas([](const Mesh& m) -> const auto& { return m.Uv(); });
    const bool uv2 = anyHas([](const Mesh& m) -> const auto& { return m.Uv2(); });

    Combined out;
    // Merging gives one sub-mesh, or none when no instance is usable; the loop then never runs, so
    // subMeshes[0] is not touched.
    out.subMeshes.resize(mergeSubMeshes ? std::min<std::size_t>(used.size(), 1) : used.size());
    for (std::size_t i = 0; i < used.size(); ++i) {
        const CombineInstance& instance = *used[i];
        const Mesh& mesh = *instance.mesh;
        const Matrix4x4 matrix = useMatrices ? instance.transform : Matrix4x4::identity;
        // Keeps normals perpendicular under uneven scale. With x doubled, a surface along (1,-1,0)
        // with normal (1,1,0) becomes one along (2,-1,0); the inverse transpose gives (0.5,1,0),
        // and 2 * 0.5 - 1 * 1 = 0.
        const Matrix4x4 normalMatrix = matrix.Inverse().Transpose();
        // Must be read before this mesh's vertices are appended, as it is the offset for its
        // indices: after a mesh of 24 vertices, the next one's index 0 becomes 24.
        const auto first = static_cast<std::int32_t>(out.vertices.size());
        const auto count = static_cast<std::size_t>(mesh.VertexCount());
        const auto same = [](const auto& value) { return value; };
        AppendAttribute(out.vertices, mesh.Vertices(), count, true, Vector3::zero,
                        [&matrix](const Vector3& p) { return matrix.MultiplyPoint3x4(p); });
        AppendAttribute(out.normals, mesh.Normals(), count, normals, Vector3::zero,
                        [&normalMatrix](const Vector3& n) { return normalMatrix.MultiplyVector(n).Normalized(); });
        AppendAttribute(out.colors, mesh.Colors(), count, colors, Color::white, same);
        AppendAttribute(out.uv, mesh.Uv(), count, uv, Vector2::zero, same);
        AppendAttribute(out.uv2, mesh.Uv2(), count, uv2, Vector2::zero, same);

        const bool mirrored = Mirrors(matrix);
        // i counts usable instances, not entries of combine, so a skipped entry leaves no empty
        // sub-mesh behind.
        std::vector<std::int32_t>& triangles = out.subMeshes[mergeSubMeshes ? 0 : i];
        const std::vector<std::int32_t>& source = mesh.GetTriangles(instance.subMeshIndex);
        // The t + 2 bound ignores one or two left-over indices that make no full triangle.
        for (std::size_t t = 0; t + 2 < source.size(); t += 3) {
            const std::int32_t a = first + source[t];
            const std::int32_t b = first + source[t + 1];
            const std::int32_t c = first + source[t + 2];
            // Swapping two corners reverses the winding, which undoes the reversal made by a
            // mirroring matrix.
            triangles.insert(triangles.end(), mirrored ? std::initializer_list<std::int32_t>{a, c, b}
                                                       : std::initializer_list<std::int32_t>{a, b, c});
        }
    }

    target.Clear();
    target.SetVertices(std::move(out.vertices));
    target.SetNormals(std::move(out.normals));
    target.SetColors(std::move(out.colors));
    target.SetUv(std::move(out.uv));
    target.SetUv2(std::move(out.uv2));
    target.SetSubMeshCount(static_cast<int>(out.subMeshes.size()));
    for (std::size_t subMesh = 0; subMesh < out.subMeshes.size(); ++subMesh) {
        target.SetTriangles(std::move(out.subMeshes[subMesh]), static_cast<int>(subMesh));
    }
    target.RecalculateBounds();
}

} // namespace engine

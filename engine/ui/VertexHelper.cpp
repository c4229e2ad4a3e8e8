/*
 * Collects vertices and triangle indices, then copies them into a mesh. The quad methods build on
 * AddTriangle, and indices are checked only when the mesh is filled. Filling leaves the collected
 * data unchanged, so it can be repeated with another multiplier.
 */
#include "engine/ui/VertexHelper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"

namespace engine {

void VertexHelper::Clear()
{
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(const Vector3& position, const Color& color, const Vector2& uv0)
{
    vertices_.push_back({position, color, uv0});
}

void VertexHelper::AddTriangle(int index0, int index1, int index2)
{
    indices_.insert(indices_.end(), {index0, index1, index2});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad)
{
    // Taken before the insert, so it names the quad's first corner: with 8 vertices present, the
    // triangles are (8, 9, 10) and (10, 11, 8).
    const int first = CurrentVertCount();
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddRectQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                               const Color& color)
{
    // Corners go bottom left, top left, top right, bottom right: clockwise with y up, as needed to
    // face the viewer. Swapping two would break the winding.
    AddUIVertexQuad({UIVertex{{min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y}},
                     UIVertex{{min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y}},
                     UIVertex{{max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y}},
                     UIVertex{{max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y}}});
}

void VertexHelper::FillMesh(Mesh& mesh, const Color& multiplier) const
{
    // Cleared before the check, so a bad index leaves an empty mesh instead of the previous
    // contents.
    mesh.Clear();
    // One negative or too large index rejects the whole mesh, not just its triangle.
    const bool indicesFit = std::all_of(indices_.begin(), indices_.end(), [this](std::int32_t index) {
        return index >= 0 && index < CurrentVertCount();
    });
    if (!indicesFit) {
        Log::Error("a UI mesh names a vertex it does not have; it is drawn empty");
        return;
    }
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    positions.reserve(vertices_.size());
    colors.reserve(vertices_.size());
    uvs.reserve(vertices_.size());
    for (const UIVertex& vertex : vertices_) {
        positions.push_back(vertex.position);
        colors.push_back(vertex.color * multiplier);
        uvs.push_back(vertex.uv0);
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetColors(std::move(colors));
    mesh.SetUv(std::move(uvs));
    mesh.SetTriangles(indices_);
    mesh.RecalculateBounds();
}

} // namespace engine

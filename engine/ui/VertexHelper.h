#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

class Mesh;

// The vertices and triangles a graphic builds its mesh from. Triangles that wind clockwise
// as seen face the viewer; the others are not drawn.
class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const Vector3& position, const Color& color, const Vector2& uv0);
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    // Indices of vertices added so far; an index past them makes FillMesh leave the mesh empty.
    void AddTriangle(int index0, int index1, int index2);
    // Four corners in order round the quad, as triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // An axis-aligned quad from min to max, its texture coordinates from uvMin to uvMax.
    void AddRectQuad(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                     const Color& color);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<std::int32_t>& Indices() const { return indices_; }

    // Replaces the mesh's contents with these, every colour multiplied by `multiplier`.
    void FillMesh(Mesh& mesh, const Color& multiplier = Color::white) const;

private:
    std::vector<UIVertex> vertices_;
    std::vector<std::int32_t> indices_;
};

} // namespace engine

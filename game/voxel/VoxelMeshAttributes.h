#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Game {

// The mesh data of a cube's open faces.
class VoxelMeshAttributes {
public:
    std::vector<engine::Vector3> Vertices;
    std::vector<engine::Vector2> Uvs;
    std::vector<engine::Vector2> Uvs2;
    std::vector<std::int32_t> Triangles;
    std::vector<engine::Vector3> Normals;

    std::int32_t VertexCount() const { return static_cast<std::int32_t>(Vertices.size()); }
    std::int32_t TrianglesCont() const { return static_cast<std::int32_t>(Triangles.size() / 3); }

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("Vertices", Vertices);
        v.Field("Uvs", Uvs);
        v.Field("Uvs2", Uvs2);
        v.Field("Triangles", Triangles);
        v.Field("Normals", Normals);
    }
};

} // namespace Game

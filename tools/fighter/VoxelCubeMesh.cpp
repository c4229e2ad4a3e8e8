/*
 * Builds a cube mesh face by face into parallel arrays and stores the fully outer unit version as
 * an asset. Corners aren't shared between faces, so each face keeps its own normal and UVs: 24
 * vertices in all.
 */
#include "tools/fighter/VoxelCubeMesh.h"

#include <cstdint>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Vector3.h"
#include "game/voxel/VoxelCubeFace.h"
#include "tools/fighter/FighterAssets.h"

namespace fighters {

std::shared_ptr<engine::Mesh> MakeVoxelCubeMesh(float edge, int outerMask, engine::Vector2 outerUv)
{
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector2> uv2;
    std::vector<std::int32_t> triangles;
    for (int f = 0; f < 6; ++f) {
        const bool outer = (outerMask & (1 << f)) != 0;
        // The vertex count is read before this face's corners are added, so it is the face's first
        // index: 0, 4, 8 and so on to 20. The triangles are appended unchanged below, so the face
        // has to count from that base itself.
        const Game::VoxelCubeFace face =
            Game::VoxelCubeFace::Make(static_cast<Game::VoxelFaceDirection>(f), engine::Vector3(), 0.5f * edge, outer,
                                      static_cast<std::int32_t>(vertices.size()));
        for (std::size_t i = 0; i < 4; ++i) {
            vertices.push_back(face.corners[i]);
            normals.push_back(face.normal);
            uv.push_back(outer ? outerUv : engine::Vector2());
            uv2.push_back(face.uv2[i]);
        }
        triangles.insert(triangles.end(), face.triangles.begin(), face.triangles.end());
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetUv2(std::move(uv2));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

void WriteDefaultVoxelCube(FighterAssets& assets)
{
    assets.WriteMesh(kDefaultVoxelCube, MakeVoxelCubeMesh(1.0f, kAllFacesOuter, engine::Vector2()));
}

} // namespace fighters

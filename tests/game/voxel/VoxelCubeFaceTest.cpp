/*
 * Checks the quads made for the six faces of a voxel cube. The first test builds all six around
 * one centre and verifies their geometry as a whole: plane distance, winding and shared corners.
 * The second pins the exact corner order, the index offset and the second uv set that tells outer
 * faces from inner ones.
 */
#include "game/voxel/VoxelCubeFace.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

using engine::Vector2;
using engine::Vector3;
using Game::VoxelCubeFace;
using Game::VoxelFaceDirection;

namespace {

constexpr VoxelFaceDirection kAll[] = {VoxelFaceDirection::Front, VoxelFaceDirection::Back, VoxelFaceDirection::Left,
                                       VoxelFaceDirection::Right, VoxelFaceDirection::Top,  VoxelFaceDirection::Bottom};

} // namespace

TEST(VoxelCubeFaceTest, FacesLieOnTheirPlanesWindTowardTheirNormalsAndCoverTheCube)
{
    // Three different coordinates, so a face that mixed up its axes or ignored the centre would
    // miss its plane.
    const Vector3 center(1, 2, 3);
    const float h = 0.05f;
    // Keyed by exact floats: faces meeting at a corner must compute identical coordinates, or the
    // corner splits into several entries.
    std::map<std::tuple<float, float, float>, int> cornerUses;
    for (const VoxelFaceDirection direction : kAll) {
        const VoxelCubeFace face = VoxelCubeFace::Make(direction, center, h, true, 0);
        EXPECT_FLOAT_EQ(1, face.normal.Magnitude());
        for (const Vector3& corner : face.corners) {
            EXPECT_NEAR(h, Vector3::Dot(corner - center, face.normal), 1e-6f) << static_cast<int>(direction);
            ++cornerUses[{corner.x, corner.y, corner.z}];
        }
        for (int t = 0; t < 2; ++t) {
            const Vector3& a = face.corners[static_cast<std::size_t>(face.triangles[t * 3])];
            const Vector3& b = face.corners[static_cast<std::size_t>(face.triangles[t * 3 + 1])];
            const Vector3& c = face.corners[static_cast<std::size_t>(face.triangles[t * 3 + 2])];
            const Vector3 winding = Vector3::Cross(b - a, c - a).Normalized();
            // The cross product of the triangle's edges has to point along the face normal;
            // swapping two indices would flip the dot product to -1.
            EXPECT_NEAR(1, Vector3::Dot(winding, face.normal), 1e-5f) << static_cast<int>(direction) << " " << t;
        }
    }
    // Six faces with four corners give 24 uses, which is eight corners used three times.
    EXPECT_EQ(8u, cornerUses.size());
    for (const auto& [corner, uses] : cornerUses) {
        EXPECT_EQ(3, uses);
    }
}

TEST(VoxelCubeFaceTest, FacesInARowTakeTheirVertexRangeAndCodeOuterOrInner)
{
    const VoxelCubeFace top = VoxelCubeFace::Make(VoxelFaceDirection::Top, Vector3(), 0.5f, true, 0);
    const VoxelCubeFace front = VoxelCubeFace::Make(VoxelFaceDirection::Front, Vector3(), 0.5f, false, 4);
    EXPECT_EQ((std::array<std::int32_t, 6>{0, 1, 2, 1, 3, 2}), top.triangles);
    // The same pattern as for the top face with the start vertex 4 added to each index.
    EXPECT_EQ((std::array<std::int32_t, 6>{4, 5, 6, 5, 7, 6}), front.triangles);
    EXPECT_EQ(Vector3(0, 1, 0), top.normal);
    EXPECT_EQ(Vector3(0, 0, 1), front.normal);
    EXPECT_EQ(Vector3(-0.5f, 0.5f, 0.5f), top.corners[0]);
    EXPECT_EQ(Vector3(0.5f, 0.5f, 0.5f), front.corners[0]);
    // Outer faces have v from 2 to 3 and inner ones from 0 to 1, while u runs from 0 to 1 in both,
    // so v alone carries the code.
    EXPECT_EQ((std::array<Vector2, 4>{Vector2(0, 3), Vector2(1, 3), Vector2(0, 2), Vector2(1, 2)}), top.uv2);
    EXPECT_EQ((std::array<Vector2, 4>{Vector2(0, 1), Vector2(1, 1), Vector2(0, 0), Vector2(1, 0)}), front.uv2);
}

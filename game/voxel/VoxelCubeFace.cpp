/*
 * Builds one quad of an axis-aligned voxel cube from a table of corner signs and normals. Make
 * scales the signs by the half edge and moves them to the centre, then adds triangle indices and
 * second UVs that rely on the table's corner order.
 */
#include "game/voxel/VoxelCubeFace.h"

namespace Game {

namespace {

// Corner signs per face, in vertex order: -1 the negative plane, +1 the positive one.
struct FaceShape {
    std::array<std::array<float, 3>, 4> corners;
    engine::Vector3 normal;
};

// In each face the corners run so that (c1 - c0) x (c2 - c0) points along the normal. Reordering
// them would flip the triangles made from them.
FaceShape ShapeOf(VoxelFaceDirection direction)
{
    switch (direction) {
    case VoxelFaceDirection::Front: return {{{{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}}, {0, 0, 1}};
    case VoxelFaceDirection::Back: return {{{{-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}, {1, -1, -1}}}, {0, 0, -1}};
    case VoxelFaceDirection::Left: return {{{{-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}}}, {-1, 0, 0}};
    case VoxelFaceDirection::Right: return {{{{1, 1, -1}, {1, 1, 1}, {1, -1, -1}, {1, -1, 1}}}, {1, 0, 0}};
    case VoxelFaceDirection::Top: return {{{{-1, 1, 1}, {1, 1, 1}, {-1, 1, -1}, {1, 1, -1}}}, {0, 1, 0}};
    // Handled after the switch, so a value outside the enumeration gets the bottom shape too.
    case VoxelFaceDirection::Bottom: break;
    }
    return {{{{-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}, {1, -1, 1}}}, {0, -1, 0}};
}

} // namespace

VoxelCubeFace VoxelCubeFace::Make(VoxelFaceDirection direction, const engine::Vector3& center, float halfSize,
                                  bool outer, std::int32_t firstVertex)
{
    const FaceShape shape = ShapeOf(direction);
    VoxelCubeFace face;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& sign = shape.corners[i];
        // A centre x of 2 and a half edge of 0.5 put corners at x 1.5 and 2.5.
        face.corners[i] = {center.x + sign[0] * halfSize, center.y + sign[1] * halfSize, center.z + sign[2] * halfSize};
    }
    face.normal = shape.normal;
    const std::int32_t i = firstVertex;
    face.triangles = {i, i + 1, i + 2, i + 1, i + 3, i + 2};
    const float row = outer ? 2.0f : 0.0f;
    face.uv2 = {engine::Vector2(0, row + 1), engine::Vector2(1, row + 1), engine::Vector2(0, row), engine::Vector2(1, row)};
    return face;
}

} // namespace Game

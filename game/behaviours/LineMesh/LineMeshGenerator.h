#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Game {

// Builds a ribbon of the given width along a polyline, facing along the view vector: a
// mitre vertex on the inner side of each turn and a two-step bevel on the outer side.
class LineMeshGenerator {
public:
    // Clears the three lists and fills them; points must hold at least two points.
    static void Generate(std::vector<engine::Vector3>& verticesOut, std::vector<engine::Vector2>& uvsOut,
                         std::vector<std::int32_t>& indicesOut, const std::vector<engine::Vector3>& points,
                         float width, const engine::Vector3& viewVector);

    // The closest approach of the lines p0 + t0 v0 and p1 + t1 v1; false (and both times 0)
    // for parallel lines.
    static bool GetNearesetTimes(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& v0,
                                 const engine::Vector3& v1, float& t0, float& t1);
};

} // namespace Game

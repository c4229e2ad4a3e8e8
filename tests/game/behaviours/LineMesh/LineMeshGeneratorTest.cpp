/*
 * Checks the geometry of a ribbon built along a list of points. Generate fills vertices in pairs,
 * one on each side of the line as seen along the view direction, and joins neighbouring pairs with
 * two triangles. The tests go from a single quad through a straight run to a zigzag, then check
 * the line intersection helper by itself.
 */
#include "game/behaviours/LineMesh/LineMeshGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/MathExpect.h"

using engine::Vector2;
using engine::Vector3;
using Game::LineMeshGenerator;

namespace {

struct Ribbon {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<std::int32_t> indices;
};

Ribbon Generate(const std::vector<Vector3>& points, float width = 1.0f, const Vector3& view = {0, 0, 1})
{
    Ribbon ribbon;
    // A leftover vertex. The counts and positions expected below hold only if Generate clears the
    // list first.
    ribbon.vertices.push_back({9, 9, 9});
    LineMeshGenerator::Generate(ribbon.vertices, ribbon.uvs, ribbon.indices, points, width, view);
    return ribbon;
}

} // namespace

TEST(LineMeshGenerator, TwoPointRibbonIsOneQuadAcrossTheView)
{
    const Ribbon ribbon = Generate({{0, 0, 0}, {1, 0, 0}});
    // Half the width of 1 on each side of the line, with the +y vertex first in each pair.
    const std::vector<Vector3> vertices{{0, 0.5f, 0}, {0, -0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}};
    ASSERT_EQ(vertices.size(), ribbon.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_TRUE(Near(ribbon.vertices[i], vertices[i])) << i;
    }
    // The second coordinate tells the two edges apart, 0 and 1. Nothing varies along the length.
    EXPECT_EQ((std::vector<Vector2>{{0.5f, 0}, {0.5f, 1}, {0.5f, 0}, {0.5f, 1}}), ribbon.uvs);
    EXPECT_EQ((std::vector<std::int32_t>{2, 1, 0, 2, 3, 1}), ribbon.indices);
}

TEST(LineMeshGenerator, StraightRunAddsNothingAtItsMiddlePoints)
{
    // The two middle points do not bend the line, so the result is still one quad, with its last
    // pair at x = 3.
    const Ribbon ribbon = Generate({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(4u, ribbon.vertices.size());
    EXPECT_EQ(6u, ribbon.indices.size());
    EXPECT_TRUE(Near(ribbon.vertices[3], {3, -0.5f, 0}));
}

TEST(LineMeshGenerator, EachTurnAddsThreePairsSharingItsMitreVertex)
{
    const std::vector<Vector3> zigzag{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    const Ribbon ribbon = Generate(zigzag, 0.5f);
    const std::size_t n = zigzag.size();
    // Five points have three turns: 2 + 6 * 3 + 2 = 22 vertices, which are 11 pairs joined by 10
    // quads, or 60 indices.
    ASSERT_EQ(2 + 6 * (n - 2) + 2, ribbon.vertices.size());
    EXPECT_EQ((ribbon.vertices.size() / 2 - 1) * 6, ribbon.indices.size());
    for (std::size_t turn = 0; turn < n - 2; ++turn) {
        const std::size_t first = 2 + 6 * turn;
        // Turns alternate sides: right turns share the second vertex of each pair, left the first.
        const std::size_t shared = turn % 2 == 0 ? 1 : 0;
        for (std::size_t pair = 1; pair < 3; ++pair) {
            EXPECT_EQ(ribbon.vertices[first + shared], ribbon.vertices[first + 2 * pair + shared]) << turn;
        }
        // The mitre point lies on both offset edges, half a width from each segment.
        const Vector3& corner = zigzag[turn + 1];
        // The zigzag turns by right angles, so the mitre lies at half the width, 0.25, times the
        // root of 2 from the corner.
        EXPECT_NEAR(0.25f * std::sqrt(2.0f), Vector3::Distance(ribbon.vertices[first + shared], corner), 1e-5f);
    }
}

TEST(LineMeshGenerator, NearestTimesOfCrossingAndParallelLines)
{
    float t0 = -1;
    float t1 = -1;
    // Two origins come first, then two directions. (0, 0) + 2 * (1, 0) and (2, -1) + 1 * (0, 1)
    // both give (2, 0).
    EXPECT_TRUE(LineMeshGenerator::GetNearesetTimes({0, 0, 0}, {2, -1, 0}, {1, 0, 0}, {0, 1, 0}, t0, t1));
    EXPECT_FLOAT_EQ(2, t0);
    EXPECT_FLOAT_EQ(1, t1);
    EXPECT_FALSE(LineMeshGenerator::GetNearesetTimes({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, t0, t1));
    // Parallel lines overwrite the 2 and 1 left from the call above with zeros.
    EXPECT_EQ(0, t0);
    EXPECT_EQ(0, t1);
}

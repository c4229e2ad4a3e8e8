/*
 * Exercises a mesh's derived data, its validation and its storage. The fixture builds four
 * vertices and two sub-meshes that share an edge, and the tests then recalculate, replace or clear
 * parts of it. Setters check new data against the current vertex count or the existing indices, so
 * vertices go in before triangles. The version number serves as evidence: it grows on accepted
 * changes and stays put on refused ones.
 */
#include "engine/core/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/core/ProgrammingError.h"

using engine::Mesh;
using engine::Vector3;

namespace {

// Two sub-meshes folded along the z axis: a triangle in the floor and one twice its area in
// the wall x = 0, both wound clockwise as seen from the side they face.
class MeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Vertices 0 and 1 belong to both triangles, 2 to the floor alone and 3 to the wall alone.
        mesh_.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 2, 0}});
        mesh_.SetTriangles({0, 1, 2});
        mesh_.SetTriangles({0, 3, 1}, 1);
    }
    Mesh mesh_;
};

} // namespace

TEST_F(MeshTest, NormalsAreAreaWeightedAndFaceWhereTheWindingIsClockwise)
{
    mesh_.RecalculateNormals();

    EXPECT_TRUE(Near(mesh_.Normals()[2], Vector3::up));
    EXPECT_TRUE(Near(mesh_.Normals()[3], Vector3::right));
    // The unnormalized cross products are (0, 1, 0) for the floor and (2, 0, 0) for the wall, so
    // the shared vertex gets (2, 1, 0) scaled to length 1. Equal weights would give (1, 1, 0)
    // instead.
    EXPECT_TRUE(Near(mesh_.Normals()[0], Vector3{2, 1, 0} / std::sqrt(5.0f)));
    // Triangles joins the sub-meshes in order, and recalculating normals leaves the indices alone.
    EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2, 0, 3, 1}), mesh_.Triangles());
}

TEST_F(MeshTest, BoundsCoverEveryVertexAndClearEmptiesIt)
{
    mesh_.RecalculateBounds();
    EXPECT_TRUE(Near(mesh_.GetBounds().Min(), {0, 0, 0}));
    EXPECT_TRUE(Near(mesh_.GetBounds().Max(), {1, 2, 1}));

    mesh_.Clear();
    // With no vertices the bounds must collapse to zero size rather than keep the old extents.
    mesh_.RecalculateBounds();
    EXPECT_TRUE(Near(mesh_.GetBounds().Size(), Vector3::zero));
    EXPECT_EQ(0, mesh_.SubMeshCount());
    EXPECT_EQ(0, mesh_.VertexCount());
}

TEST_F(MeshTest, RejectsDataThatDoesNotFitTheVerticesAndKeepsWhatItHad)
{
    const auto version = mesh_.Version();
    // Refused in turn: index 4 with four vertices, a count that is not a multiple of three, one
    // normal for four vertices, a vertex list too short for the indices in use, and a sub-mesh
    // that does not exist.
    EXPECT_THROW(mesh_.SetTriangles({0, 1, 4}), engine::ProgrammingError);
    EXPECT_THROW(mesh_.SetTriangles({0, 1}), engine::ProgrammingError);
    EXPECT_THROW(mesh_.SetNormals({Vector3::up}), engine::ProgrammingError);
    EXPECT_THROW(mesh_.SetVertices({{0, 0, 0}, {1, 0, 0}}), engine::ProgrammingError);
    EXPECT_THROW((void)mesh_.GetTriangles(2), engine::ProgrammingError);
    EXPECT_EQ(4, mesh_.VertexCount());
    EXPECT_EQ(3u, mesh_.GetTriangles(1).size());
    EXPECT_EQ(version, mesh_.Version());

    mesh_.SetUv(std::vector<engine::Vector2>(4));
    mesh_.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 2, 0}, {2, 2, 2}});
    // Growing to five vertices stretches the UVs already set from four to five, while colors that
    // were never set stay empty.
    EXPECT_EQ(5u, mesh_.Uv().size());
    EXPECT_TRUE(mesh_.Colors().empty());
    EXPECT_GT(mesh_.Version(), version);
}

TEST_F(MeshTest, BuffersHandedOverAsSpansAreCopiedIntoStorageThatIsKeptWhileTheCountStays)
{
    std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    std::vector<engine::Color> colors(4, engine::Color::white);
    std::vector<engine::Vector2> uv(4);
    std::vector<std::int32_t> triangles{0, 1, 2, 2, 1, 3};
    Mesh mesh;
    mesh.SetVertices(std::span<const Vector3>(vertices));
    mesh.SetColors(std::span<const engine::Color>(colors));
    mesh.SetUv(std::span<const engine::Vector2>(uv));
    mesh.SetTriangles(std::span<const std::int32_t>(triangles));
    // These pointers are taken before the second upload; if they still match afterwards, no buffer
    // was reallocated.
    const Vector3* vertexStorage = mesh.Vertices().data();
    const engine::Color* colorStorage = mesh.Colors().data();
    const std::int32_t* triangleStorage = mesh.GetTriangles(0).data();

    // The contents change but the counts do not, which is the condition for reusing the storage.
    vertices[3] = {2, 2, 0};
    colors[3] = engine::Color::red;
    triangles = {3, 1, 2, 2, 1, 0};
    const auto version = mesh.Version();
    mesh.SetVertices(std::span<const Vector3>(vertices));
    mesh.SetColors(std::span<const engine::Color>(colors));
    mesh.SetTriangles(std::span<const std::int32_t>(triangles));

    EXPECT_GT(mesh.Version(), version);
    EXPECT_EQ(vertexStorage, mesh.Vertices().data());
    EXPECT_EQ(colorStorage, mesh.Colors().data());
    EXPECT_EQ(triangleStorage, mesh.GetTriangles(0).data());
    EXPECT_TRUE(Near(mesh.Vertices()[3], {2, 2, 0}));
    EXPECT_EQ(engine::Color::red, mesh.Colors()[3]);
    EXPECT_EQ(triangles, mesh.GetTriangles(0));
    const std::vector<std::int32_t> outside{0, 1, 4};
    EXPECT_THROW(mesh.SetTriangles(std::span<const std::int32_t>(outside)), engine::ProgrammingError);
    // Two colors cannot cover four vertices.
    EXPECT_THROW(mesh.SetColors(std::span<const engine::Color>(colors).first(2)), engine::ProgrammingError);
    EXPECT_EQ(triangles, mesh.GetTriangles(0)) << "a refused change keeps what it had";
}

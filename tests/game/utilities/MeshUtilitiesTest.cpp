/*
 * Checks the lookup of the mesh vertex closest to a point, which returns that vertex's position
 * together with the normal at the same index. Each vertex has a different normal, so a mismatched
 * index would show.
 */
#include "game/utilities/MeshUtilities.h"

#include <gtest/gtest.h>

#include "engine/core/Mesh.h"
#include "engine/core/ProgrammingError.h"

using engine::Vector3;
using Utilities::MeshUtilities;

TEST(MeshUtilities, ClosestVertexGivesItsPositionAndNormalAndTiesKeepTheEarlier)
{
    engine::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {5, 5, 5}});
    mesh.SetNormals({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}});

    // The squared distance to the last vertex is 1 + 1 + 1 = 3, against 68 to the origin.
    const MeshUtilities::Attribute nearest = MeshUtilities::GetClosestVertexAttributes(mesh, {4, 4, 6});
    EXPECT_TRUE(Vector3(5, 5, 5).Equals(nearest.Position));
    EXPECT_TRUE(Vector3(-1, 0, 0).Equals(nearest.Normal));

    // Vertices 1 and 2 are equally near and nearer than vertex 0.
    const MeshUtilities::Attribute tie = MeshUtilities::GetClosestVertexAttributes(mesh, {1.5f, 0, 1.5f});
    EXPECT_TRUE(Vector3(2, 0, 0).Equals(tie.Position));
    EXPECT_TRUE(Vector3(0, 1, 0).Equals(tie.Normal));
}

TEST(MeshUtilities, MeshWithoutVerticesOrNormalsIsAProgrammingError)
{
    engine::Mesh mesh;
    EXPECT_THROW(MeshUtilities::GetClosestVertexAttributes(mesh, {}), engine::ProgrammingError);
    // Vertices alone are not enough, because the result also needs a normal.
    mesh.SetVertices({{0, 0, 0}});
    EXPECT_THROW(MeshUtilities::GetClosestVertexAttributes(mesh, {}), engine::ProgrammingError);
}

/*
 * Checks how meshes are merged into one: which vertices and triangles come out, how indices and
 * sub-meshes are laid out, and that faces still point outward under mirroring and turning. The
 * numeric tests feed in a single triangle with known corners, so results can be worked out by
 * hand. The last test combines two larger shapes and sends them through the whole render pipeline
 * to compare the picture with a reference.
 */
#include "engine/render/MeshCombine.h"

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// One triangle facing -z (clockwise seen from in front), in two sub-meshes: the second
// sub-mesh holds it again, turned round.
std::shared_ptr<Mesh> Triangle(bool withColors)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetNormals({Vector3::back, Vector3::back, Vector3::back});
    // The mesh has colours only on request, so a test can combine one that has them with one that
    // lacks them.
    if (withColors) {
        mesh->SetColors({Color::red, Color::red, Color::red});
    }
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 1}, 1);
    return mesh;
}

// Crosses the two edges leaving the first corner of the sub-mesh's first triangle. For indices 0,
// 1, 2 of the triangle above these are (0, 1, 0) and (1, 0, 0), which give (0, 0, -1), the same as
// its stored normals. The sub-mesh must hold at least one triangle.
Vector3 FaceNormal(const Mesh& mesh, int subMesh)
{
    const std::vector<std::int32_t>& t = mesh.GetTriangles(subMesh);
    const auto at = [&](std::size_t i) { return mesh.Vertices()[static_cast<std::size_t>(t[i])]; };
    return Vector3::Cross(at(1) - at(0), at(2) - at(0)).Normalized();
}

TEST(CombineMeshes, PlacesEachInstanceAndKeepsOrMergesTheirSubMeshes)
{
    const std::vector<CombineInstance> instances{
        {Triangle(true), 0, Matrix4x4::Translate({10, 0, 0})},
        {Triangle(false), 1, Matrix4x4::Scale({2, 1, 1})},
    };
    Mesh merged;
    CombineMeshes(merged, instances);
    ASSERT_EQ(merged.VertexCount(), 6);
    ASSERT_EQ(merged.SubMeshCount(), 1);
    EXPECT_EQ(merged.Vertices()[0], Vector3(10, 0, 0));
    // Vertex 5 is the second triangle's corner (1, 0, 0), stretched to twice its x.
    EXPECT_EQ(merged.Vertices()[5], Vector3(2, 0, 0));
    // The second instance's indices 0, 2, 1 move up by the three vertices placed before them and
    // become 3, 5, 4.
    EXPECT_EQ(merged.GetTriangles(0), (std::vector<std::int32_t>{0, 1, 2, 3, 5, 4}));
    // Colours the second triangle lacks come in white.
    EXPECT_EQ(merged.Colors()[0], Color::red);
    EXPECT_EQ(merged.Colors()[3], Color::white);
    // The bounds follow the placed vertices: the first triangle reaches x = 10 + 1.
    EXPECT_EQ(merged.GetBounds().Max(), Vector3(11, 1, 0));

    Mesh separate;
    // With the sub-meshes kept apart there is one per instance, yet they share one vertex list, so
    // the second one's indices are still moved up by three.
    CombineMeshes(separate, instances, false, false);
    ASSERT_EQ(separate.SubMeshCount(), 2);
    EXPECT_EQ(separate.Vertices()[3], Vector3::zero);
    EXPECT_EQ(separate.GetTriangles(1), (std::vector<std::int32_t>{3, 5, 4}));
}

TEST(CombineMeshes, TurnsNormalsAndMirroredTrianglesToKeepFacingOut)
{
    struct Case {
        const char* name;
        Matrix4x4 transform;
    };
    // Mirroring is the case that needs the triangle's order changed. Its corners become (0, 0, 0),
    // (0, 1, 0) and (-1, 0, 0), whose edges cross to (0, 0, 1) while the normal stays (0, 0, -1).
    // Kept in the old order, the dot product below would be -1.
    const Case cases[] = {
        {"mirrored", Matrix4x4::Scale({-1, 1, 1})},
        {"turned round", Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0))},
        {"stretched", Matrix4x4::TRS(Vector3::zero, Quaternion::Euler(0, 0, 45), {3, 1, 1})},
    };
    for (const Case& c : cases) {
        Mesh combined;
        CombineMeshes(combined, {{Triangle(false), 0, c.transform}});
        const Vector3 normal = combined.Normals()[0];
        EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f) << c.name;
        // The front (clockwise) side is the one the cross product of its edges points to.
        EXPECT_NEAR(Vector3::Dot(FaceNormal(combined, 0), normal), 1.0f, 1e-5f) << c.name;
    }
}

TEST(CombineMeshes, LeavesOutInstancesWithoutAMeshOrTheirSubMesh)
{
    // The echo setting is static and outlives this test, so it is switched back on straight after
    // the call.
    Log::SetEcho(false);
    Mesh combined;
    // The first instance has no mesh and the second asks for sub-mesh 2 where there are just 0 and
    // 1, so the third alone supplies the three vertices and three indices.
    CombineMeshes(combined, {{nullptr, 0, Matrix4x4::identity}, {Triangle(false), 2, Matrix4x4::identity},
                             {Triangle(false), 0, Matrix4x4::identity}});
    Log::SetEcho(true);
    EXPECT_EQ(combined.VertexCount(), 3);
    EXPECT_EQ(combined.GetTriangles(0).size(), 3u);
}

class CombinedMeshPicture : public PipelineTest {
protected:
    CombinedMeshPicture() : PipelineTest({128, 96}) {}
};

// A box and a ball, one of them mirrored, combined into one mesh drawn by one renderer.
TEST_F(CombinedMeshPicture, TwoMeshesCombinedIntoOneDrawAsOne)
{
    AddSun({50, -30, 0});
    AddCameraLookingAt("Camera", {0, 1.5f, -4}, Vector3::zero);
    auto combined = std::make_shared<Mesh>();
    CombineMeshes(*combined,
                  {{Colored(PrimitiveMesh::Cube(), {0.95f, 0.55f, 0.2f}), 0,
                    Matrix4x4::TRS({-0.8f, 0, 0}, Quaternion::Euler(0, 30, 0), {-1, 1, 1})},
                   {Colored(PrimitiveMesh::Sphere(), {0.3f, 0.6f, 0.95f}), 0,
                    Matrix4x4::TRS({0.8f, 0, 0}, Quaternion::identity, Vector3::one * 1.2f)}});
    // The object below gets a single material, so the two shapes have to share one sub-mesh.
    ASSERT_EQ(combined->SubMeshCount(), 1);
    AddMeshObject("Combined", combined, std::make_shared<Material>("Voxel/Lit"), Vector3::zero);

    EXPECT_TRUE(MatchesReferencePicture(Render(), "CombinedBoxAndBall"));
}

} // namespace
} // namespace engine::test

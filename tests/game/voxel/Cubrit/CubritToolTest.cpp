/*
 * Turns small textured meshes into voxels and checks the objects, meshes and textures that come
 * out. Each fixture test adjusts the shared tool's settings, runs it, and inspects either a group
 * of separate voxel objects or a single combined mesh. Expected counts follow from the cube's grid
 * of 4 x 4 x 4 cells: 64 in all, of which 8 lie inside and 56 on the surface. The last tests bake
 * a colour texture directly from a cell table, without the tool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneTest.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/Cubrit/CbTextureInfo.h"
#include "game/voxel/Cubrit/CubritTool.h"
#include "game/voxel/Cubrit/Voxel.h"
#include "game/voxel/Cubrit/VoxelGroup.h"

using Cubrit::CubritTool;

namespace {

// A unit cube textured with four colours, voxelized four cells a side.
class CubritToolTest : public scene_test::SceneTest {
protected:
    std::shared_ptr<engine::Texture> picture = std::make_shared<engine::Texture>(2, 2);
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Unlit/Texture");
    engine::GameObject* source = nullptr;
    // Tests that leave a setting alone rely on its default. The calls below show that this means
    // one combined mesh, no filled centre and an instantiated result.
    CubritTool tool;

    void SetUp() override
    {
        SceneTest::SetUp();
        picture->name = "Checker";
        picture->SetPixel(0, 0, engine::Color(1, 0, 0, 1));
        picture->SetPixel(1, 0, engine::Color(0, 1, 0, 1));
        picture->SetPixel(0, 1, engine::Color(0, 0, 1, 1));
        picture->SetPixel(1, 1, engine::Color(1, 1, 1, 1));
        material->SetTexture("_MainTex", picture);
        source = engine::GameObject::Create("Cube");
        source->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Cube());
        source->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        tool.sourceGameObject = source;
        tool.voxelMesh = engine::PrimitiveMesh::Cube();
        // Four cells a side on a unit cube make each voxel 0.25 wide.
        tool.subdivisionLevel = 4;
    }

    // Counts the scene's top-level objects, so a test can tell whether a call left anything
    // behind.
    static int RootCount() { return static_cast<int>(engine::SceneManager::ActiveScene()->GetRootGameObjects().size()); }
};

TEST_F(CubritToolTest, SeparateVoxelsHangUnderAGroupAndFillingAddsTheInside)
{
    tool.generationType = CubritTool::GenerationType::SeparateVoxels;
    // The inside of the grid is 2 x 2 x 2 = 8 cells, and filling must add exactly those without
    // changing the 56 on the surface.
    for (const auto& [fill, surface, inside] : {std::tuple{CubritTool::FillCenterMethod::None, 56, 0},
                                                 std::tuple{CubritTool::FillCenterMethod::ScanlineYAxis, 56, 8}}) {
        tool.fillCenter = fill;
        engine::GameObject* result = tool.VoxelizeMesh();
        ASSERT_NE(nullptr, result);
        EXPECT_EQ("Cube Voxels", result->Name());
        ASSERT_NE(nullptr, result->GetComponent<Cubrit::VoxelGroup>());
        int voxels = 0;
        int centers = 0;
        // A set drops repeated cells, so its size matches the voxel count just when no two voxels
        // share a cell.
        std::set<std::tuple<int, int, int>> cells;
        for (const Cubrit::Voxel* voxel : result->GetComponentsInChildren<Cubrit::Voxel>()) {
            const std::string& name = voxel->GetGameObject()->Name();
            voxels += name == "voxel" ? 1 : 0;
            centers += name == "center voxel" ? 1 : 0;
            cells.emplace(voxel->GridIndices.x, voxel->GridIndices.y, voxel->GridIndices.z);
            EXPECT_EQ(engine::Vector3(0.25f, 0.25f, 0.25f), voxel->GetTransform()->LocalScale());
            // Six faces with four corners each.
            EXPECT_EQ(24u, voxel->Uvs.size());
        }
        EXPECT_EQ(surface, voxels);
        EXPECT_EQ(inside, centers);
        EXPECT_EQ(static_cast<std::size_t>(surface + inside), cells.size());
        // Removed at once, so the second pass starts without the first pass's voxels in the scene.
        engine::DestroyImmediate(result);
    }
}

TEST_F(CubritToolTest, AGroupRemakesLostVoxelsAndFindsNeighboursByCell)
{
    tool.generationType = CubritTool::GenerationType::SeparateVoxels;
    engine::GameObject* result = tool.VoxelizeMesh();
    ASSERT_NE(nullptr, result);
    auto* group = result->GetComponent<Cubrit::VoxelGroup>();
    // A corner cell touches three others, an edge cell four.
    EXPECT_EQ(3u, group->GetNeighborVoxels(Cubrit::CbInt3(0, 0, 0)).size());
    EXPECT_EQ(4u, group->GetNeighborVoxels(Cubrit::CbInt3(1, 0, 0)).size());
    // The group's list keeps its entry for the destroyed voxel, and rebuilding has to fill that
    // same slot again.
    engine::DestroyImmediate(group->voxels[0]->GetGameObject());
    group->RebuildVoxels();
    // Back to 56 children: the lost voxel is replaced, and those still present are not made a
    // second time.
    EXPECT_EQ(56, result->GetTransform()->ChildCount());
    ASSERT_TRUE(group->voxels[0].IsAlive());
    EXPECT_EQ(24u, group->voxels[0]->Uvs.size());
}

TEST_F(CubritToolTest, UnderAlphaCutoutTransparentTexelsMakeNoVoxels)
{
    tool.alphaCutout = true;
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            // All four texels are changed, since a single opaque one would still yield voxels and
            // the result would not be null.
            picture->SetPixel(x, y, engine::Color(1, 1, 1, 0.2f));
        }
    }
    LogCapture log;
    EXPECT_EQ(nullptr, tool.VoxelizeMesh());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[CubritTool.ProcessVoxelData] Cube: no voxels", log.messages[0].text);
}

TEST_F(CubritToolTest, OneMeshDrawsOnlyFacesWithNothingInFrontOfThem)
{
    struct Case {
        CubritTool::FillCenterMethod fill;
        bool optimization;
        std::size_t faces;
    };
    // A filled cube shows 6 sides of 16 faces, 96 in all. Without filling, the 2 x 2 x 2 hollow
    // adds 6 walls of 4 faces, which makes 120.
    const Case cases[] = {
        {CubritTool::FillCenterMethod::ScanlineXAxis, false, 96},
        // The hollow shell shows its inner walls too.
        {CubritTool::FillCenterMethod::None, false, 120},
        // Each side's sixteen faces merge into one quad.
        {CubritTool::FillCenterMethod::ScanlineZAxis, true, 6},
    };
    for (const Case& c : cases) {
        // Both settings are assigned for each case because the tool is shared and would otherwise
        // carry over the previous case's values.
        tool.fillCenter = c.fill;
        tool.optimization = c.optimization;
        engine::GameObject* result = tool.VoxelizeMesh();
        ASSERT_NE(nullptr, result);
        EXPECT_EQ("Cube Voxelized", result->Name());
        const engine::Mesh& mesh = *result->GetComponent<engine::MeshFilter>()->SharedMesh();
        // A face is a quad of two triangles and four vertices, so 96 faces give 192 triangles and
        // 384 vertices, and the six merged quads give 12 and 24.
        EXPECT_EQ(c.faces * 2, mesh.Triangles().size() / 3) << c.faces;
        EXPECT_EQ(static_cast<int>(c.faces * 4), mesh.VertexCount()) << c.faces;
        // Front faces wind clockwise seen along their normal's opposite.
        engine::Mesh rewound;
        // The copy takes positions and triangles but no normals, so the recalculated ones depend
        // on the winding alone. Faces share no vertices, so nothing is averaged across an edge and
        // each result can be compared directly with the stored normal.
        rewound.SetVertices(mesh.Vertices());
        rewound.SetTriangles(mesh.Triangles());
        rewound.RecalculateNormals();
        for (int v = 0; v < mesh.VertexCount(); ++v) {
            EXPECT_GT(engine::Vector3::Dot(rewound.Normals()[v], mesh.Normals()[v]), 0.99f) << c.faces << " " << v;
        }
        engine::DestroyImmediate(result);
    }
}

TEST_F(CubritToolTest, OptimizedQuadsTakeTheirColoursFromABakedTexture)
{
    tool.optimization = true;
    engine::GameObject* result = tool.VoxelizeMesh();
    ASSERT_NE(nullptr, result);
    const std::shared_ptr<engine::Material> baked = result->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    // The merged quads need a texture of their own, so the result must carry a new material and
    // not the source's.
    ASSERT_NE(material, baked);
    const std::shared_ptr<engine::Texture> texture = baked->GetTexture("_MainTex");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ("Checker_Voxelized", texture->name);
    // Six 4 x 4 quads pack into 16 cells a side, 32 pixels each.
    EXPECT_EQ(512, texture->Width());
    EXPECT_EQ(picture, material->GetTexture("_MainTex")) << "the source material is left alone";
    const engine::Mesh& mesh = *result->GetComponent<engine::MeshFilter>()->SharedMesh();
    // The coordinates address the baked texture, and leaving the range 0 to 1 would wrap or clamp
    // to another quad's colours.
    for (const engine::Vector2& uv : mesh.Uv()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
}

TEST_F(CubritToolTest, WithoutInstantiatingNothingIsMadeAndTheFlagComesBack)
{
    const int roots = RootCount();
    // The argument overrides the tool's setting for this one call; the setting must read true
    // again afterwards.
    EXPECT_EQ(nullptr, tool.VoxelizeMesh(false));
    EXPECT_EQ(roots, RootCount());
    EXPECT_TRUE(tool.instantiateResult);
}

TEST_F(CubritToolTest, NoSourceOrNoMeshGivesNothing)
{
    LogCapture log;
    tool.sourceGameObject = nullptr;
    EXPECT_EQ(nullptr, tool.VoxelizeMesh());
    tool.sourceGameObject = engine::GameObject::Create("Empty");
    EXPECT_EQ(nullptr, tool.VoxelizeMesh());
    // Two calls fail but one message is expected: a missing source returns null silently, while an
    // object without a mesh is reported by name.
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[CubritTool.Initialization] Empty: no mesh to voxelize", log.messages[0].text);
}

TEST_F(CubritToolTest, SkinnedSourceGivesASkinnedResultWeightedByTheNearestVertex)
{
    auto bar = std::make_shared<engine::Mesh>();
    // The bar is two units long in x. Its three vertices at x = 0 are bound to bone 0 and its
    // three at x = 2 to bone 1, each with full weight.
    bar->SetVertices({{0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, {0, 0, 1}, {2, 1, 1}});
    bar->SetTriangles({0, 1, 2, 2, 1, 3, 0, 4, 5, 5, 3, 0});
    bar->SetBoneWeights({engine::BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}, engine::BoneWeight{0, 0, 0, 0, 1, 0, 0, 0},
                         engine::BoneWeight{1, 0, 0, 0, 1, 0, 0, 0}, engine::BoneWeight{1, 0, 0, 0, 1, 0, 0, 0},
                         engine::BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}, engine::BoneWeight{1, 0, 0, 0, 1, 0, 0, 0}});
    bar->SetBindPoses({engine::Matrix4x4::identity, engine::Matrix4x4::identity});
    engine::GameObject* skinnedSource = engine::GameObject::Create("Bar");
    auto* skin = skinnedSource->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(bar);
    skin->SetBones({engine::GameObject::Create("Root")->GetTransform(), engine::GameObject::Create("Tip")->GetTransform()});
    tool.sourceGameObject = skinnedSource;
    // Two subdivisions over the longest side of 2 give cells one unit wide, so the grid has a left
    // and a right cell that meet at x = 1.
    tool.subdivisionLevel = 2;

    engine::GameObject* result = tool.VoxelizeMesh();
    ASSERT_NE(nullptr, result);
    const auto* renderer = result->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(2, renderer->BoneCount());
    const engine::Mesh& mesh = *renderer->SharedMesh();
    // Weights run parallel to the vertices, one entry for each, and the loop below indexes them by
    // vertex number.
    ASSERT_EQ(static_cast<std::size_t>(mesh.VertexCount()), mesh.BoneWeights().size());
    EXPECT_EQ(2u, mesh.BindPoses().size());
    // The left cell lies nearest the root's vertices, the right one nearest the tip's.
    const std::vector<std::int32_t> triangles = mesh.Triangles();
    ASSERT_FALSE(triangles.empty());
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        // The triangle's centre decides which cell it belongs to. A single corner would not do, as
        // both cells have corners at x = 1, while the centre of a left cell's side face lies at
        // 1/3 or 2/3.
        const float x = (mesh.Vertices()[triangles[t]].x + mesh.Vertices()[triangles[t + 1]].x +
                         mesh.Vertices()[triangles[t + 2]].x) / 3.0f;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            EXPECT_EQ(x < 1.0f ? 0 : 1, mesh.BoneWeights()[triangles[t + corner]].boneIndex0) << t;
        }
    }
}

TEST(CbTextureInfoTest, CellsBecomeSquareBlocksOfTheSourcePixelAtTheirUv)
{
    engine::Texture source(4, 4);
    source.name = "Skin";
    source.SetPixel(3, 1, engine::Color(0, 1, 0, 1));
    Cubrit::CbTextureInfo info;
    info.textureSize = 64;
    // On the 4 x 4 source, 0.8 * 4 = 3.2 and 0.3 * 4 = 1.2, which fall in pixel (3, 1), the one
    // painted green.
    info.uvData[Cubrit::CbInt2(1, 2)] = engine::Vector2(0.8f, 0.3f);
    const std::shared_ptr<engine::Texture> texture = info.CreateTexture(&source);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(512, texture->Width());
    EXPECT_EQ(512, texture->Height());
    EXPECT_EQ("Skin_Voxelized", texture->name);
    // 512 pixels over 64 cells make blocks of 8, so cell (1, 2) covers x from 8 to 15 and y from
    // 16 to 23. These are its two opposite corners.
    for (const auto& [x, y] : {std::pair{8, 16}, std::pair{15, 23}}) {
        EXPECT_EQ(engine::Color(0, 1, 0, 1), texture->GetPixel(x, y)) << x << "," << y;
    }
    // One pixel beyond the block to the left, to the right and above. Cells without an entry stay
    // transparent.
    for (const auto& [x, y] : {std::pair{7, 16}, std::pair{16, 23}, std::pair{8, 24}}) {
        EXPECT_EQ(0.0f, texture->GetPixel(x, y).a) << x << "," << y;
    }
}

TEST(CbTextureInfoTest, NoSizeOrNoPixelsMakesNothing)
{
    LogCapture log;
    engine::Texture source(4, 4);
    Cubrit::CbTextureInfo info;
    EXPECT_EQ(nullptr, info.CreateTexture(&source));
    // With a size set, the missing source is the one reason left for the second refusal, and each
    // refusal logs one message.
    info.textureSize = 8;
    EXPECT_EQ(nullptr, info.CreateTexture(nullptr));
    EXPECT_EQ(2u, log.messages.size());
}

} // namespace

/*
 * Renders a flat quad for each shading case and compares the colour of pixel (8, 8) with values
 * worked out by hand. The fixture sets up an orthographic camera, the background and the ambient
 * light, and builds meshes with a constant uv2. The first test varies uv2, hit points and flash on
 * the Voxel/Part material through a MeshRenderer. The second draws the same kind of quad with
 * Voxel/Body through a SkinnedMeshRenderer and a single bone.
 */
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// A quad filling a 16 x 16 view under white ambient light only, every vertex at one place of
// its voxel face (uv2), so the centre pixel shows exactly what the surface rules give there.
class VoxelSurfaceShader : public PipelineTest {
protected:
    VoxelSurfaceShader() : PipelineTest({16, 16})
    {
        Camera* camera = AddCamera("Camera", {0, 0, -5}, Quaternion::identity);
        camera->orthographic = true;
        camera->orthographicSize = 1.0f;
        // If the quad were not drawn, the centre would read 0,0,0, which matches none of the
        // expected colours.
        camera->backgroundColor = Color::black;
        RenderSettings::SetAmbientLight(Color::white);
    }

    static std::shared_ptr<Mesh> QuadAt(const Vector2& uv2)
    {
        auto mesh = std::make_shared<Mesh>();
        const std::shared_ptr<Mesh> quad = PrimitiveMesh::Quad();
        std::vector<Vector3> vertices;
        for (const Vector3& vertex : quad->Vertices()) {
            // Enlarging the quad keeps its edges well away from the sampled pixel.
            vertices.push_back(vertex * 4.0f);
        }
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(quad->Normals());
        mesh->SetUv(quad->Uv());
        // One value repeated for every vertex interpolates to itself, so the shader gets exactly
        // uv2 wherever the quad is sampled.
        mesh->SetUv2(std::vector<Vector2>(quad->Vertices().size(), uv2));
        mesh->SetTriangles(quad->GetTriangles(0));
        // Bounds are derived from the vertices, so this has to follow SetVertices.
        mesh->RecalculateBounds();
        return mesh;
    }

    // Two steps of slack per channel absorb rounding, as with 0.7 * 255 = 178.5 against an
    // expected 179. Alpha is not compared.
    static bool Near(const Image::Pixel& pixel, int r, int g, int b)
    {
        return std::abs(pixel[0] - r) <= 2 && std::abs(pixel[1] - g) <= 2 && std::abs(pixel[2] - b) <= 2;
    }
};

std::string Describe(const Image::Pixel& pixel)
{
    return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
}

TEST_F(VoxelSurfaceShader, PartFacesShowSkinOrInnerColoursWithGridRimDamageShadeAndFlash)
{
    // Skin is base plus emission, (0.7, 0.25, 1), which gives 179, 64, 255. With no hit points
    // left it is scaled by 0.6, so red is 0.42 * 255 = 107; on the grid rim it is scaled by 0.8,
    // so red is 0.56 * 255 = 143. The flash adds its colour times its rate: 0.4 * 0.5 * 255 = 51
    // on red and blue, while green is already full and stays at 255.
    struct Case {
        const char* name;
        // In the rows below y = 2.5 picks an outer face and y between 0 and 1 an inner one; x =
        // 0.03 and y = 0.9 lie close to an edge.
        Vector2 uv2;
        float hitPointRate;
        float flashRate;
        int r, g, b;
    };
    // Skin (0.5, 0.25, 1) with emission (0.2, 0, 0); inner (0, 1, 0) inside, (0, 0, 1) on the rim;
    // flash (0.4, 0.4, 0.4).
    const Case cases[] = {
        {"outer face, unhurt", {0.5f, 2.5f}, 1.0f, 0.0f, 179, 64, 255},
        {"outer face, no hit points left", {0.5f, 2.5f}, 0.0f, 0.0f, 107, 38, 153},
        {"outer face on the grid rim", {0.03f, 2.5f}, 1.0f, 0.0f, 143, 51, 204},
        {"inner face inside", {0.5f, 0.5f}, 1.0f, 0.0f, 0, 255, 0},
        {"inner face on its rim", {0.5f, 0.9f}, 1.0f, 0.0f, 0, 0, 255},
        {"inner face flashing", {0.5f, 0.5f}, 1.0f, 0.5f, 51, 255, 51},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Part");
        object->AddComponent<MeshFilter>()->SetSharedMesh(QuadAt(c.uv2));
        auto material = std::make_shared<Material>("Voxel/Part");
        material->SetColor("_BaseColor", Color(0.5f, 0.25f, 1.0f));
        material->SetColor("_EmissionColorBase", Color(0.2f, 0.0f, 0.0f));
        material->SetColor("_PrimaryInnerColor", Color(0.0f, 1.0f, 0.0f));
        material->SetColor("_SecondaryInnerColor", Color(0.0f, 0.0f, 1.0f));
        material->SetColor("_ReceiveDamageShockEmissionColor", Color(0.4f, 0.4f, 0.4f));
        material->SetFloat("_ReceiveDamageShockEmissionRate", c.flashRate);
        material->SetFloat("_HitPointRate", c.hitPointRate);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        const Image::Pixel pixel = Render().At(8, 8);
        EXPECT_TRUE(Near(pixel, c.r, c.g, c.b)) << c.name << ": " << Describe(pixel);
        // Removed at once, because the next case puts its quad in the same place.
        DestroyImmediate(object);
    }
}

TEST_F(VoxelSurfaceShader, MergedBodyIsSkinnedAndIgnoresPartDamage)
{
    GameObject* object = GameObject::Create("Body");
    std::shared_ptr<Mesh> mesh = QuadAt({0.5f, 2.5f});
    // Full weight on one bone, with an identity bind pose and the object's own transform as that
    // bone, leaves the vertices where an unskinned quad would have them.
    BoneWeight weight;
    weight.boneIndex0 = 0;
    weight.weight0 = 1.0f;
    mesh->SetBoneWeights(std::vector<BoneWeight>(mesh->Vertices().size(), weight));
    mesh->SetBindPoses({Matrix4x4::identity});
    auto* renderer = object->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({object->GetTransform()});
    renderer->SetRootBone(object->GetTransform());
    auto material = std::make_shared<Material>("Voxel/Body");
    material->SetColor("_BaseColor", Color(0.5f, 0.25f, 1.0f));
    // With the part rule this would darken the skin by 0.6 to about 77, 38, 153. The expected 128,
    // 64, 255 is the plain base colour.
    material->SetFloat("_HitPointRate", 0.0f);
    renderer->SetSharedMaterial(material);
    const Image::Pixel pixel = Render().At(8, 8);
    EXPECT_TRUE(Near(pixel, 128, 64, 255)) << Describe(pixel);
}

} // namespace
} // namespace engine::test

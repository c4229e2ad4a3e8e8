#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"

#include "engine/platform/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class ScenePicture : public PipelineTest {
protected:
    ScenePicture() : PipelineTest({160, 160}) {}
};

TEST_F(ScenePicture, LitBoxAndSphereFaceTheLight)
{
    AddSun({50, -30, 0});
    AddCameraLookingAt("Camera", {0, 1.5f, -4}, Vector3::zero);
    const auto lit = std::make_shared<Material>("Voxel/Lit");
    // Mirrored, so its triangles wind the other way round on the screen and must still face out.
    AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {0.95f, 0.55f, 0.2f}), lit, {-0.8f, 0, 0},
                  Quaternion::Euler(0, 30, 0))
        ->GetTransform()
        ->SetLocalScale({-1, 1, 1});
    AddMeshObject("Ball", Colored(PrimitiveMesh::Sphere(), {0.3f, 0.6f, 0.95f}), lit, {0.8f, 0, 0})
        ->GetTransform()
        ->SetLocalScale(Vector3::one * 1.2f);

    EXPECT_TRUE(MatchesReferencePicture(Render(), "SceneLitBoxAndSphere"));
}

// Three quads turned away from the camera. Only those culling their front or nothing show;
// the one drawing both sides is the nearest, so it draws first and must leave culling on for
// the others.
TEST_F(ScenePicture, AQuadSeenFromBehindDrawsOnlyWhenItsBackIsNotCulled)
{
    Camera* camera = AddCameraLookingAt("Camera", {0, 0, -5}, Vector3::zero);
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    const struct {
        CullMode cullMode;
        Color color;
        Vector3 position;
    } quads[] = {
        {CullMode::Back, Color(0.95f, 0.55f, 0.2f), {-0.6f, 0, 0.5f}},
        {CullMode::Off, Color(0.3f, 0.6f, 0.95f), {0, 0, 0}},
        {CullMode::Front, Color(0.4f, 0.85f, 0.3f), {0.6f, 0, 0.5f}},
    };
    for (const auto& quad : quads) {
        const auto material = std::make_shared<Material>("Unlit/Color");
        material->SetColor("_Color", quad.color);
        material->cullMode = quad.cullMode;
        AddMeshObject("Quad", PrimitiveMesh::Quad(), material, quad.position, Quaternion::Euler(0, 180, 0))
            ->GetTransform()
            ->SetLocalScale({0.5f, 1.6f, 1});
    }

    EXPECT_TRUE(MatchesReferencePicture(Render(), "QuadsSeenFromBehindByCullMode"));
}

// A colour map filled at run time, and a picture read from a PNG file given to one quad
// through its property block, with a tint.
TEST_F(ScenePicture, TexturedQuadsShowRunTimeAndFileTexturesTheRightWayUp)
{
    auto colorMap = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            colorMap->SetPixel(x, y, Color(x / 7.0f, y / 7.0f, 0.5f));
        }
    }
    colorMap->SetPixel(0, 0, Color::white); // bottom-left
    colorMap->Apply();
    colorMap->filterMode = TextureFilter::Point;

    // Top half red, bottom half blue, as stored in the file.
    Image file(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            file.Set(x, y, y < 2 ? Image::Pixel{220, 40, 40, 255} : Image::Pixel{40, 40, 220, 255});
        }
    }
    const TemporaryDirectory directory;
    file.WritePng(directory.Path() / "halves.png");
    const std::shared_ptr<Texture> halves = Texture::LoadPng(directory.Path() / "halves.png");
    halves->filterMode = TextureFilter::Point;

    Camera* camera = AddCameraLookingAt("Camera", {0, 0, -5}, Vector3::zero);
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    const auto unlit = std::make_shared<Material>("Unlit/Texture");
    unlit->SetTexture("_MainTex", colorMap);
    unlit->SetColor("_Color", Color::white);
    AddMeshObject("Map", PrimitiveMesh::Quad(), unlit, {-0.5f, 0, 0})->GetTransform()->SetLocalScale({0.9f, 1.8f, 1});
    MeshRenderer* fromFile = AddMeshObject("File", PrimitiveMesh::Quad(), unlit, {0.5f, 0, 0});
    fromFile->GetTransform()->SetLocalScale({0.9f, 1.8f, 1});
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", halves);
    block.SetColor("_Color", Color(1.0f, 1.0f, 0.6f));
    fromFile->SetPropertyBlock(block);

    EXPECT_TRUE(MatchesReferencePicture(Render(), "SceneTexturedQuads"));
}

// The box is on the default layer, the ball on layer 8, both at the origin. The full-screen
// camera sees only the box; the inset one, enabled first but deeper, draws after it and
// sees only the ball.
TEST_F(ScenePicture, TwoCamerasDrawTheirOwnLayersIntoTheirOwnViewports)
{
    constexpr int kBallLayer = 8;
    AddSun({40, 20, 0});
    Camera* inset = AddCameraLookingAt("Inset", {0, 0, -3}, Vector3::zero);
    inset->rect = {0.55f, 0.55f, 0.4f, 0.4f};
    inset->cullingMask = 1 << kBallLayer;
    inset->depth = 1;
    inset->orthographic = true;
    inset->orthographicSize = 0.7f;
    inset->backgroundColor = Color(0.3f, 0.3f, 0.35f);
    Camera* full = AddCameraLookingAt("Full", {1.5f, 1.5f, -3}, Vector3::zero);
    full->cullingMask = 1 << 0;

    const auto lit = std::make_shared<Material>("Voxel/Lit");
    AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {0.95f, 0.55f, 0.2f}), lit, Vector3::zero);
    AddMeshObject("Ball", Colored(PrimitiveMesh::Sphere(), {0.3f, 0.6f, 0.95f}), lit, Vector3::zero)
        ->GetGameObject()
        ->SetLayer(kBallLayer);

    EXPECT_TRUE(MatchesReferencePicture(Render(), "SceneTwoCameras"));
}

} // namespace
} // namespace engine::test

#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"

#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

class EnvironmentPicture : public PipelineTest {
protected:
    EnvironmentPicture() : PipelineTest({160, 120}) {}
};

// A gradient sky behind a floor and two rows of boxes running away from the camera; linear
// fog in the horizon's colour starts a few units out, so the far boxes and the far floor melt
// into the horizon, while the sky itself stays clear of fog.
TEST_F(EnvironmentPicture, SkyBehindEverythingAndFogThickeningWithDistance)
{
    const Color horizon(0.75f, 0.78f, 0.8f);
    auto sky = std::make_shared<Material>("Sky/Gradient");
    sky->SetColor("_SkyColor", Color(0.2f, 0.4f, 0.85f));
    sky->SetColor("_HorizonColor", horizon);
    sky->SetColor("_GroundColor", Color(0.3f, 0.25f, 0.2f));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(horizon);
    RenderSettings::SetFogStartDistance(4.0f);
    RenderSettings::SetFogEndDistance(30.0f);

    AddSun({50, -30, 0});
    Camera* camera = AddCameraLookingAt("Camera", {0, 1.6f, -4}, {0, 1.0f, 4});
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->farClipPlane = 60.0f;
    const auto lit = std::make_shared<Material>("Voxel/Lit");
    AddMeshObject("Floor", Colored(PrimitiveMesh::Cube(), {0.45f, 0.6f, 0.35f}), lit, {0, -0.5f, 12})
        ->GetTransform()
        ->SetLocalScale({8, 1, 34});
    for (int row = 0; row < 6; ++row) {
        const float z = 4.0f * static_cast<float>(row);
        for (const float x : {-1.8f, 1.8f}) {
            AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {0.9f, 0.45f, 0.2f}), lit, {x, 0.5f, z});
        }
    }

    EXPECT_TRUE(MatchesReferencePicture(Render(), "SkyAndFog"));
}

// Without a sky material a camera that clears to the sky shows its background colour.
TEST_F(EnvironmentPicture, SkyClearWithoutASkyMaterialShowsTheBackgroundColour)
{
    Camera* camera = AddCameraLookingAt("Camera", {0, 0, -4}, Vector3::zero);
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->backgroundColor = Color(1.0f, 0.0f, 0.0f, 1.0f);

    const Image image = Render();
    EXPECT_EQ((Image::Pixel{255, 0, 0, 255}), image.At(80, 60));
}

// Lit only by the ambient light, a box's brightness follows the ambient intensity.
TEST_F(EnvironmentPicture, AmbientIntensityScalesTheAmbientLight)
{
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f));
    AddCameraLookingAt("Camera", {0, 0, -4}, Vector3::zero);
    AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {1.0f, 1.0f, 1.0f}), std::make_shared<Material>("Voxel/Lit"),
                  Vector3::zero);
    std::vector<int> green;
    for (const float intensity : {1.0f, 0.5f, 0.0f}) {
        RenderSettings::SetAmbientIntensity(intensity);
        green.push_back(Render().At(80, 60)[1]);
    }
    EXPECT_GT(green[0], green[1] + 20);
    EXPECT_GT(green[1], green[2] + 20);
    EXPECT_LE(green[2], 2);
}

} // namespace
} // namespace engine::test

/*
 * Renders one frame with a shader file missing and checks both the logged error and the pixels.
 * The fixture points the shader library at a temporary copy of the shader directory that lacks one
 * fragment file, and points it back afterwards. The test then draws a box with an intact shader
 * and a panel with the broken one, so the picture shows that only the panel falls back to the
 * error shader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ShaderLibrary.h"

namespace engine::test {
namespace {

constexpr PixelSize kScreen{64, 64};

// The shipped shaders, copied, with one file taken away.
class MissingShaderPictureTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        DeviceInfo::Current().SetScreenSize(kScreen.width, kScreen.height);
        std::filesystem::copy(previousShaders_, shaders_.Path(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(shaders_.Path() / "UI/Default.frag");
        // The library is redirected only once the copy is complete and the file is gone, and
        // before the test creates its materials.
        ShaderLibrary::SetDirectory(shaders_.Path());
    }
    void TearDown() override
    {
        // The library's directory outlives the fixture, so it must be restored here, while the
        // temporary copy still exists; members are destroyed after TearDown.
        ShaderLibrary::SetDirectory(previousShaders_);
        UiTest::TearDown();
    }

    // Initialised when the fixture is constructed, before SetUp changes the directory, so it holds
    // the path to copy from and to return to.
    const std::filesystem::path previousShaders_ = ShaderLibrary::Directory();
    TemporaryDirectory shaders_;
    OffscreenContext context_{kScreen};
    RenderPipeline pipeline_;
};

// A white box in the middle; over its left half a UI panel whose shader has lost its fragment
// file, drawn in the error shader's magenta.
TEST_F(MissingShaderPictureTest, TheMissingFileIsLoggedAndTheFrameDrawsWithTheErrorShaderInItsPlace)
{
    LogCapture log;
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::black;
    GameObject* box = GameObject::Create("Box");
    box->GetTransform()->SetPosition({0, 0, 3});
    box->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Cube());
    auto white = std::make_shared<Material>("Unlit/Color");
    white->SetColor("_Color", Color::white);
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(white);
    // The anchors alone size the panel, as its size delta is zero. On 64 x 64 pixels it covers x 0
    // to 32 and y 16 to 48.
    Graphic* panel = AddRect("Panel", AddCanvas("Overlay")->GetTransform(), {0, 0.25f}, {0.5f, 0.75f}, {0.5f, 0.5f},
                             {0, 0}, {0, 0})
                         ->GetGameObject()
                         ->AddComponent<Graphic>();
    panel->SetMaterial(std::make_shared<Material>("UI/Default"));

    const Image picture = pipeline_.RenderFrameToImage(context_);

    // Comparing the whole list also requires that the error is logged once and that no other error
    // comes with it.
    EXPECT_EQ(std::vector<std::string>{"shader \"UI/Default\" is missing its file " +
                                       (shaders_.Path() / "UI/Default.frag").string() +
                                       "; its materials draw with the error shader"},
              log.errors);
    // The three samples lie in the panel, in the part of the box to the right of the panel, and in
    // a corner that shows the camera's background.
    EXPECT_EQ((Image::Pixel{255, 0, 255, 255}), picture.At(8, 32));
    EXPECT_EQ((Image::Pixel{255, 255, 255, 255}), picture.At(40, 32));
    EXPECT_EQ((Image::Pixel{0, 0, 0, 255}), picture.At(60, 4));
    EXPECT_TRUE(MatchesReferencePicture(picture, "MissingShaderDrawsMagenta"));
}

} // namespace
} // namespace engine::test

/*
 * Renders one frame into an offscreen picture and reads single pixels back, to check how canvases
 * mix with the 3D scene. Each sample point stands for one combination of layers, so a wrong depth,
 * order or blend shows in a different pixel.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTest.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::test {
namespace {

constexpr PixelSize kScreen{64, 64};

// Allows three levels of difference in each channel, as half of 255 has no exact value and may
// round either way.
bool Near(const Image::Pixel& pixel, int r, int g, int b)
{
    return std::abs(pixel[0] - r) <= 3 && std::abs(pixel[1] - g) <= 3 && std::abs(pixel[2] - b) <= 3;
}

class CanvasRenderPassTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The reported screen has the size of the picture, so that canvas layout and sampled
        // pixels share one scale.
        DeviceInfo::Current().SetScreenSize(kScreen.width, kScreen.height);
    }

    // Declared before the pipeline and so destroyed after it.
    OffscreenContext context_{kScreen};
    RenderPipeline pipeline_;
};

// A camera-mode canvas of red stands 10 units ahead; a white box 5 units ahead hides its
// middle (about 11 pixels across). Over both, an overlay canvas covers the left half in green
// at half alpha.
TEST_F(CanvasRenderPassTest, CameraCanvasesLieOnTheirPlaneAndOverlaysBlendOverEverything)
{
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::black;
    GameObject* box = GameObject::Create("Box");
    box->GetTransform()->SetPosition({0, 0, 5});
    box->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Cube());
    auto white = std::make_shared<Material>("Unlit/Color");
    white->SetColor("_Color", Color::white);
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(white);

    Canvas* world = AddCanvas("World");
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = camera;
    world->planeDistance = 10;
    AddRect("Red", world->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
        ->GetGameObject()
        ->AddComponent<Graphic>()
        ->color = Color::red;

    Canvas* overlay = AddCanvas("Overlay");
    // The graphic itself stays opaque; the half alpha comes from the group alone.
    overlay->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    AddRect("Green", overlay->GetTransform(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
        ->GetGameObject()
        ->AddComponent<Graphic>()
        ->color = Color::green;

    const Image picture = pipeline_.RenderFrameToImage(context_);
    // Right half, clear of the box: plain red. Next, right half on the box: white, as it is nearer
    // than the canvas.
    EXPECT_TRUE(Near(picture.At(48, 4), 255, 0, 0));
    EXPECT_TRUE(Near(picture.At(35, 32), 255, 255, 255));
    // Left half, where green at 0.5 is laid over red: (255, 0, 0) becomes about (128, 128, 0).
    // Over the white box it leaves green full and halves the rest, giving (128, 255, 128).
    EXPECT_TRUE(Near(picture.At(8, 4), 128, 128, 0));
    EXPECT_TRUE(Near(picture.At(29, 32), 128, 255, 128));
}

} // namespace
} // namespace engine::test

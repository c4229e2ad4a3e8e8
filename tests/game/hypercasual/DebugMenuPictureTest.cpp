/*
 * Opens the hub's debug menu and FPS view over a small lit scene, renders one frame offscreen and
 * compares the image with a stored reference. The fixture first fixes the device values and builds
 * the scene, because whatever shows up in the picture has to be the same on each run. The test
 * then starts the hub, opens the menu, switches the FPS view on and steps a fixed number of frames
 * before it renders.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HubTest.h"
#include "engine/core/Mesh.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "game/hypercasual/DebugMenuBase.h"

namespace {

constexpr engine::PixelSize kScreen{720, 1280};

// The hub from its template on a phone-sized offscreen screen, over a lit cube.
class DebugMenuPictureTest : public kit_test::HubTest {
protected:
    void SetUp() override
    {
        // Goes first: the base saves the device info before the lines below change it, and its
        // TearDown puts the saved copy back.
        HubTest::SetUp();
        engine::DeviceInfo& device = engine::DeviceInfo::Current();
        device.SetScreenSize(kScreen.width, kScreen.height);
        device.SetDpi(320);
        // Fixed, so the picture does not follow the releases.
        device.SetApplicationVersion("1.0.0");
        device.SetEngineName("engine");
        device.SetEngineVersion("1.0");
        BuildScene();
    }

    static void BuildScene()
    {
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -5});
        eye->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.2f, 0.3f, 0.45f);
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
        sun->AddComponent<engine::Light>();
        engine::GameObject* cube = engine::GameObject::Create("Cube");
        // In the strip above the menu's panel, right of the FPS view.
        cube->GetTransform()->SetPosition({0.72f, 2.45f, 0});
        cube->GetTransform()->SetRotation(engine::Quaternion::Euler(20, 35, 0));
        cube->GetTransform()->SetLocalScale(engine::Vector3::one * 0.5f);
        std::shared_ptr<engine::Mesh> mesh = engine::PrimitiveMesh::Cube();
        // The colour list is sized from the mesh itself, one entry for each vertex.
        mesh->SetColors(std::vector<engine::Color>(mesh->Vertices().size(), engine::Color(0.95f, 0.55f, 0.2f)));
        cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Voxel/Lit"));
    }

    // Declared before the pipeline, so the context is created first and destroyed last.
    engine::OffscreenContext context_{kScreen};
    engine::RenderPipeline pipeline_;
};

TEST_F(DebugMenuPictureTest, TheOpenMenuAndTheFpsViewDrawOverTheScene)
{
    SystemService* hub = Start();
    hub->ShowDebugMenu();
    ASSERT_NE(nullptr, hub->DebugMenu());
    hub->DebugMenu()->fpsToggle->SetIsOn(true);
    // Ten frames of the fixture's 0.1 s make one second; the fixed step keeps the averaged rates
    // in the picture repeatable.
    RunFrames(10);
    ASSERT_TRUE(hub->canvas->Enabled());

    EXPECT_TRUE(engine::test::MatchesReferencePicture(pipeline_.RenderFrameToImage(context_), "HubDebugMenu"));
}

} // namespace

/*
 * Gives tests a whole render pipeline with helpers to put a camera and a sun into the scene and to
 * read the drawn frame back as an image. A test adds its objects first and then calls Render. The
 * scene and its environment are shared beyond one test, so the fixture saves the environment
 * before changing it and clears up afterwards.
 */
#pragma once

#include "engine/render/OffscreenRenderTest.h"
#include "engine/render/RenderSceneTest.h"

#include "engine/core/Mesh.h"
#include "engine/render/Light.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenes/SceneEnvironment.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::test {

inline constexpr Color kBackground{0.1f, 0.12f, 0.15f, 1.0f};

// Recolours the mesh it is given and returns that same mesh, not a copy, so other holders of it
// see the new colour too.
inline std::shared_ptr<Mesh> Colored(std::shared_ptr<Mesh> mesh, const Color& color)
{
    mesh->SetColors(std::vector<Color>(mesh->Vertices().size(), color));
    return mesh;
}

// A render pipeline on a fresh offscreen screen; the scene objects go after each test and the
// active scene's environment is put back as it was.
class PipelineTest : public OffscreenRenderTest {
protected:
    explicit PipelineTest(PixelSize size) : OffscreenRenderTest(size)
    {
        // Members are initialised before this body runs, so savedEnvironment_ already holds the
        // environment from before the change.
        RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.3f));
    }

    void TearDown() override
    {
        // The base class comes last because it checks for GL errors, which then include those
        // raised while the objects are destroyed.
        DestroyAllSceneObjects();
        RenderSettings::Environment() = savedEnvironment_;
        OffscreenRenderTest::TearDown();
    }

    static Camera* AddCameraLookingAt(const std::string& name, const Vector3& position, const Vector3& target)
    {
        // The target must differ from the position, or there is no direction to look along.
        Camera* camera = AddCamera(name, position, Quaternion::LookRotation(target - position));
        camera->backgroundColor = kBackground;
        return camera;
    }

    static void AddSun(const Vector3& eulerAngles)
    {
        GameObject* sun = GameObject::Create("Sun");
        sun->GetTransform()->SetRotation(Quaternion::Euler(eulerAngles));
        Light* light = sun->AddComponent<Light>();
        light->color = Color(1.0f, 0.95f, 0.85f);
        light->intensity = 0.9f;
    }

    Image Render() { return pipeline_.RenderFrameToImage(context_); }

    const SceneEnvironment savedEnvironment_ = RenderSettings::Environment();
    // Destroyed before the base class's context_, so the GL context outlives the pipeline.
    RenderPipeline pipeline_;
};

} // namespace engine::test

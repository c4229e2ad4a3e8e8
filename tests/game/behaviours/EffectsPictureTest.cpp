/*
 * Renders small scenes of trails, pooled particles, a blurred capture and a baked texture, and
 * compares the results with stored reference pictures or expected pixel values. The fixture joins
 * a frame loop to the offscreen render pipeline: the animation stage steps the particle systems
 * and the render stage draws a frame. Tests set component fields by name, initialize the
 * component, run a few frames of fixed length and then read the picture back. Fixed frame lengths,
 * screen size and random seed keep the pictures repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/ParticlePool.h"
#include "game/behaviours/SceneRender/VertexBaker.h"
#include "game/behaviours/TrailEmitter.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A window's opening in small: from a routine, in the next frame, wait for a capture.
engine::Routine CoOpenWindow(BlurredSceneEffect::BlurredSceneRenderer* blur, engine::Camera* sceneCamera)
{
    co_await engine::NextFrame();
    co_await blur->CoCapture(sceneCamera);
}

// Frames run through a frame loop whose render stage draws the offscreen screen.
class EffectsPicture : public engine::test::PipelineTest {
protected:
    static constexpr int kSize = 128;

    // The seed is fixed so that random particle values repeat from run to run. The old screen size
    // is already stored when this body runs, because the member initialisers come before it.
    EffectsPicture() : PipelineTest({kSize, kSize})
    {
        engine::Random::InitState(7);
        engine::DeviceInfo::Current().SetScreenSize(kSize, kSize);
        loop_.AnimationHook().Subscribe(&engine::ParticleSystem::StepAll);
        loop_.RenderHook().Subscribe([this] { pipeline_.RenderFrame(context_); });
    }

    void TearDown() override
    {
        engine::DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
        PipelineTest::TearDown();
    }

    void RunFrame(double length = 0.05)
    {
        // The total is advanced first, so the loop receives the time at the end of the frame
        // together with the frame's length.
        elapsed_ += length;
        loop_.RunFrame(length, elapsed_);
    }

    engine::Camera* AddMainCamera(const Vector3& position)
    {
        engine::Camera* camera = AddCameraLookingAt("Main Camera", position, Vector3::zero);
        camera->GetGameObject()->SetTag("MainCamera");
        return camera;
    }

    const int savedWidth_ = engine::DeviceInfo::Current().ScreenWidth();
    const int savedHeight_ = engine::DeviceInfo::Current().ScreenHeight();
    engine::FrameLoop loop_;
    double elapsed_ = 0.0;
};

// A blade one unit long swung a quarter turn about the origin; the trail fades toward its tail.
TEST_F(EffectsPicture, ASwungBladeLeavesAFadingTrail)
{
    AddMainCamera({0, 0, -6});
    GameObject* blade = GameObject::Create("Blade");
    GameObject* start = GameObject::Create("EdgeStart", blade->GetTransform());
    start->GetTransform()->SetLocalPosition({0, 2, 0});
    GameObject* end = GameObject::Create("EdgeEnd", blade->GetTransform());
    end->GetTransform()->SetLocalPosition({0, 1, 0});
    GameObject* view = GameObject::Create("Trail", blade->GetTransform());
    auto* trail = view->AddComponent<Utilities::TrailEmitter>();
    engine::FieldList fields(*trail);
    fields.Get<int>("_maxTrailPoint") = 30;
    // Each 10 degree step below moves the outer edge, at radius 2, by about 0.35 and the inner
    // edge, at radius 1, by about 0.17, so both travel further than this distance between poses.
    fields.Get<float>("_emitDistance") = 0.15f;
    fields.Get<float>("_lifeTime") = 0.5f;
    fields.Get<engine::Ref<engine::Transform>>("_edgeStartAnchor") = start->GetTransform();
    fields.Get<engine::Ref<engine::Transform>>("_edgeEndAnchor") = end->GetTransform();
    fields.Get<engine::Ref<engine::MeshFilter>>("_meshFilter") = view->AddComponent<engine::MeshFilter>();
    fields.Get<engine::Ref<engine::MeshRenderer>>("_meshRenderer") = view->AddComponent<engine::MeshRenderer>();
    fields.Get<std::shared_ptr<engine::Material>>("_trailMaterial") =
        engine::Resources::Load<engine::Material>("Materials/Trail");
    trail->Initialize(GameObject::Create("PhysicsRoot")->GetTransform());

    // Ten poses from 0 to -90 degrees carry the outer edge from (0, 2, 0) to (2, 0, 0). The frames
    // add up to 0.5 s, the same length as _lifeTime, so the picture shows the trail's oldest part
    // near its end.
    for (int i = 0; i <= 9; ++i) {
        blade->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, -10.0f * static_cast<float>(i)));
        RunFrame();
        // Called by hand after the frame, when both the blade's new pose and the new time are in
        // place.
        trail->ManualUpdate();
    }

    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), "TrailOfASwungBlade"));
}

// The fixture spark played through the pool at two points, each pulled halfway to the camera.
TEST_F(EffectsPicture, PooledEffectsPlayWherePlacedPulledTowardTheCamera)
{
    // Has to stay in scope while the spark is loaded, because its path is looked up under the
    // fixtures folder that this object sets.
    TemporaryAssetsRoot root(std::filesystem::path(PENMARROW_TESTS_DIR) / "game/behaviours/fixtures");
    AddMainCamera({0, 0, -10});
    const auto spark = engine::Resources::Load<engine::Template>("Effects/Spark");
    ASSERT_NE(nullptr, spark);
    GameObject* prefab = engine::Instantiate(*spark);
    // The instance serves as the pool's prefab and is switched off so that it does not show up in
    // the picture as a third effect.
    prefab->SetActive(false);
    auto* pool = GameObject::Create("Pool")->AddComponent<Game::ParticlePool>();
    engine::FieldList fields(*pool);
    fields.Get<int>("_poolNum") = 2;
    fields.Get<engine::Ref<Utilities::ParticleController>>("_particleControllerPrefab") =
        prefab->GetComponent<Utilities::ParticleController>();
    fields.Get<engine::Ref<engine::Transform>>("_poolParent") = GameObject::Create("Effects")->GetTransform();
    pool->Initialize();

    const engine::Ref<Utilities::ParticleController> left = pool->PickObject();
    const engine::Ref<Utilities::ParticleController> right = pool->PickObject();
    left->GetGameObject()->SetActive(true);
    right->GetGameObject()->SetActive(true);
    // The camera stands at (0, 0, -10), so the point halfway to it from (-4, 0, 0) is (-2, 0, -5);
    // the right effect mirrors this at (2, 0, -5).
    left->Play({-4, 0, 0});
    right->Play({4, 0, 0});
    // The right effect is played again after its colour changes, this time without a position, so
    // the picture covers both a recoloured effect and a replay that should stay where it was
    // placed.
    right->SetStartColor(engine::Color(0.3f, 0.8f, 1, 1));
    right->Play();
    RunFrame(0.02);

    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), "PooledSparks"));
}

// Two lit boxes seen by a fight camera, captured at half size and blurred twice.
TEST_F(EffectsPicture, ACaptureBlursTheFightCamerasViewIntoTheSameTextureEachTime)
{
    AddSun({50, -30, 0});
    const auto lit = std::make_shared<engine::Material>("Voxel/Lit");
    engine::test::AddMeshObject("Red", engine::test::Colored(engine::PrimitiveMesh::Cube(), {0.9f, 0.2f, 0.15f}), lit, {-1, 0, 0},
                  engine::Quaternion::Euler(0, 30, 0));
    engine::test::AddMeshObject("Blue", engine::test::Colored(engine::PrimitiveMesh::Cube(), {0.2f, 0.4f, 0.95f}), lit, {1, 0, 0});
    engine::Camera* fight = AddCameraLookingAt("FightCamera", {0, 1, -5}, Vector3::zero);
    // A disabled camera is not drawn by the render stage itself, so its view can reach the blurred
    // texture only through the capture.
    fight->SetEnabled(false);
    auto* blur = engine::Instantiate(*engine::Resources::Load<engine::Template>("BlurredSceneEffect/BlurredSceneRenderer"))
                     ->GetComponent<BlurredSceneEffect::BlurredSceneRenderer>();
    blur->Initialize();
    int captureRenders = 0;
    // The event is shared by the cameras, so the handler filters by object name and counts the
    // capture camera's renders alone.
    const auto token = engine::Camera::onPostRender().Subscribe([&captureRenders](engine::Camera* camera) {
        captureRenders += camera->GetGameObject()->Name() == "CaptureCamera" ? 1 : 0;
    });
    const std::shared_ptr<engine::RenderTexture> blurred = blur->BlurRenderTexture();

    // The routine waits for the next frame before it asks for the capture, so the three frames
    // below cover that wait, the capture and its completion.
    engine::RoutineHandle capture = engine::StartRoutine(*blur, CoOpenWindow(blur, fight));
    RunFrame();
    RunFrame();
    RunFrame();
    EXPECT_FALSE(capture.IsRunning());
    // One render in three frames shows that the capture camera draws on request and does not keep
    // running.
    EXPECT_EQ(1, captureRenders);
    // Copies the blurred texture to the screen target, which is where ReadPixels takes its image
    // from.
    engine::Graphics::Blit(blurred, nullptr);
    const engine::Image first = context_.ReadPixels();
    EXPECT_TRUE(engine::test::MatchesReferencePicture(first, "BlurredFightCamera"));

    // The camera moves to the side and still faces the origin: from (3, 1, -5) the direction there
    // is (-3, -1, 5).
    fight->GetTransform()->SetPositionAndRotation({3, 1, -5}, engine::Quaternion::LookRotation(Vector3(-3, -1, 5)));
    capture = engine::StartRoutine(*blur, CoOpenWindow(blur, fight));
    RunFrame();
    RunFrame();
    RunFrame();
    // The handler refers to the local captureRenders, so it must be removed before this test
    // returns, or a later camera render would write to a dead variable.
    engine::Camera::onPostRender().Unsubscribe(token);
    EXPECT_EQ(2, captureRenders);
    // Whoever holds the texture from before the first capture must see later captures too, so the
    // pointer has to stay the same while its content changes.
    EXPECT_EQ(blurred, blur->BlurRenderTexture());
    engine::Graphics::Blit(blurred, nullptr);
    const engine::Image second = context_.ReadPixels();
    EXPECT_FALSE(std::ranges::equal(first.Bytes(), second.Bytes())) << "the same texture holds the new view";
}

// A unit quad between (0, 0, 0.5) and (1, 1, 0.5) baked into its texture space: red grows
// with x, green with y, blue stays at half.
TEST_F(EffectsPicture, BakingAQuadWritesItsWorldPositionsAsColours)
{
    GameObject* quad = GameObject::Create("Quad");
    // The quad is one unit wide and centred on its own origin, so this offset makes it span 0 to 1
    // in x and y, a range that colour channels can hold directly.
    quad->GetTransform()->SetPosition({0.5f, 0.5f, 0.5f});
    auto* filter = quad->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(engine::PrimitiveMesh::Quad());
    GameObject* bakerObject = GameObject::Create("Baker");
    // Inactive until its fields are set, because _bakeOnAwake makes the baker act on them as soon
    // as it wakes.
    bakerObject->SetActive(false);
    auto* baker = bakerObject->AddComponent<Utilities::VertexBaker>();
    engine::FieldList fields(*baker);
    fields.Get<engine::Vector2Int>("_resolution") = {kSize, kSize};
    fields.Get<std::shared_ptr<engine::Shader>>("_positionBakerShader") = engine::Shader::Find("Utilities/PositionBaker");
    fields.Get<bool>("_bakeOnAwake") = true;
    bakerObject->SetActive(true);

    baker->Initialize(filter);

    ASSERT_NE(nullptr, baker->BakedRenderTexture());
    EXPECT_EQ(engine::RenderTextureFormat::RGBAHalf, baker->BakedRenderTexture()->Format());
    Render();
    engine::Graphics::Blit(baker->BakedRenderTexture(), nullptr);
    const engine::Image picture = context_.ReadPixels();
    // Row 0 is the top of the image, so the bottom left corner has a high y. The centre of pixel 2
    // lies at 2.5 / 128, which times 255 is about 5; pixel 125 gives 125.5 / 128, or about 250.
    // The constant z of 0.5 becomes 127.5, hence 128 for blue.
    const engine::Image::Pixel bottomLeft = picture.At(2, kSize - 3);
    const engine::Image::Pixel topRight = picture.At(kSize - 3, 2);
    EXPECT_NEAR(5, bottomLeft[0], 4);
    EXPECT_NEAR(5, bottomLeft[1], 4);
    EXPECT_NEAR(250, topRight[0], 4);
    EXPECT_NEAR(250, topRight[1], 4);
    EXPECT_NEAR(128, topRight[2], 2);
    EXPECT_TRUE(engine::test::MatchesReferencePicture(picture, "BakedQuadPositions"));
}

} // namespace

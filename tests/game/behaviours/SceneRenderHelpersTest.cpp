/*
 * Checks five scene helpers: a sea that follows a target and fades between colours, a projected
 * shadow, a logger of shaders and materials, a copier of scene environments and a vertex baker.
 * Most tests build quads with the fixture's helper, set the component's fields by name and then
 * read the renderer, since that is where the result shows. Sea and shadow are wired while their
 * object is inactive, because they take their starting values on activation. Tests that touch
 * shared state, such as the log sink or the skybox, put it back themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "game/behaviours/FrameStepping.h"
#include "game/behaviours/SceneRender/MeshProjector.h"
#include "game/behaviours/SceneRender/PolygonSeaController.h"
#include "game/behaviours/SceneRender/RenderSettingsUtilities.h"
#include "game/behaviours/SceneRender/ShaderMaterialLogger.h"
#include "game/behaviours/SceneRender/VertexBaker.h"
#include "engine/render/RenderTexture.h"
#include "game/utilities/LoggerProxy.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class SceneRenderHelpersTest : public behaviours_test::FrameStepping {
protected:
    // Called without a material, it passes on a null one, which leaves the quad with nothing to
    // list in the logger test.
    static engine::MeshRenderer* AddQuad(const std::string& name, std::shared_ptr<engine::Material> material = {})
    {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Quad());
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Reads the value handed to the renderer, not the component's own copy of it.
    static float TransitionRate(const engine::MeshRenderer& renderer) { return renderer.PropertyBlock().GetFloat("_TransitionRate"); }
};

} // namespace

TEST_F(SceneRenderHelpersTest, TheSeaFollowsItsTargetAlongZAndCrossFadesEveryColourAfterTheFirst)
{
    GameObject* target = GameObject::Create("Player");
    target->GetTransform()->SetPosition({1, 1, 2});
    engine::MeshRenderer* seaRenderer = AddQuad("Sea");
    seaRenderer->GetGameObject()->SetActive(false);
    // The sea starts 3 beyond the target along z, 5 against 2, and that distance is kept.
    seaRenderer->GetTransform()->SetPosition({0, -1, 5});
    auto* sea = seaRenderer->GetGameObject()->AddComponent<Utilities::PolygonSeaController>();
    engine::FieldList fields(*sea);
    fields.Get<engine::Ref<engine::MeshRenderer>>("_seaRenderer") = seaRenderer;
    fields.Get<engine::Ref<engine::Transform>>("_offsetTarget") = target->GetTransform();
    fields.Get<float>("_transitionDuration") = 0.1f;
    seaRenderer->GetGameObject()->SetActive(true);

    target->GetTransform()->SetPosition({4, 3, 10});
    RunFrame();
    // The target moved on all three axes, but only z carries over: 10 + 3 = 13, while x and y stay
    // at 0 and -1.
    EXPECT_TRUE(Near(seaRenderer->GetTransform()->Position(), {0, -1, 13}));
    EXPECT_FALSE(seaRenderer->HasPropertyBlock()) << "no colour yet: only the sea moves";

    sea->SetBaseColor(engine::Color::blue);
    EXPECT_FLOAT_EQ(1.0f, TransitionRate(*seaRenderer)) << "the first colour shows at once";
    EXPECT_EQ(engine::Color::blue, seaRenderer->PropertyBlock().GetColor("_BaseColor"));

    // A later colour starts a fade: the old colour moves to _BeforeBaseColor and the rate drops
    // back to 0.
    sea->SetBaseColor(engine::Color::green);
    EXPECT_FLOAT_EQ(0.0f, TransitionRate(*seaRenderer));
    EXPECT_EQ(engine::Color::blue, seaRenderer->PropertyBlock().GetColor("_BeforeBaseColor"));
    EXPECT_EQ(engine::Color::green, seaRenderer->PropertyBlock().GetColor("_BaseColor"));
    float previous = 0.0f;
    for (int i = 0; i < 10; ++i) {
        RunFrame();
        // Not strictly greater, because the ten frames outlast the fade of 0.1 seconds and the
        // rate then stays at 1.
        EXPECT_GE(TransitionRate(*seaRenderer), previous);
        previous = TransitionRate(*seaRenderer);
    }
    // Compared without a tolerance, so the rate has to be capped at the end instead of stopping
    // just short of 1 or passing it.
    EXPECT_EQ(1.0f, TransitionRate(*seaRenderer)) << "ends at exactly 1";
    EXPECT_EQ(1.0f, sea->TransitionRate());
}

TEST_F(SceneRenderHelpersTest, TheProjectedShadowStaysOnTheGroundAndHidesOutsideTheCameraRange)
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // No field hands the projector a camera, so it has to find this one, tagged as the main
    // camera.
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    GameObject* target = GameObject::Create("Fighter");
    engine::MeshRenderer* quad = AddQuad("Shadow");
    quad->GetGameObject()->SetActive(false);
    auto* projector = quad->GetGameObject()->AddComponent<MeshProjector>();
    engine::FieldList fields(*projector);
    fields.Get<engine::Ref<engine::MeshFilter>>("_meshFilter") = quad->GetComponent<engine::MeshFilter>();
    fields.Get<engine::Ref<engine::MeshRenderer>>("_meshRenderer") = quad;
    fields.Get<engine::Ref<GameObject>>("_shadowObj") = quad->GetGameObject();
    // Without a random height the shadow's y is exactly 0, which the position checks below depend
    // on.
    fields.Get<float>("_maxRandomOffsetHeight") = 0.0f;
    fields.Get<float>("_cameraClipNear") = 2.0f;
    fields.Get<float>("_cameraClipFar") = 20.0f;
    quad->GetTransform()->SetLocalScale({1, 2, 3});
    quad->GetGameObject()->SetActive(true);
    EXPECT_FALSE(quad->Enabled()) << "hidden until it has a target";
    EXPECT_EQ(0.0f, projector->RandomOffsetY());

    struct Case {
        Vector3 target;
        bool visible;
    };
    // The camera sits at the origin; the shadow lands on the ground below the target.
    const Case cases[] = {
        {{0, 5, 10}, true},  {{0, 5, 2.5f}, true}, {{0, 5, 2}, false}, {{0, 5, 20}, false},
        {{0, 0, 1}, false},  {{0, 0, 30}, false},  {{3, 0, 4}, true},
    };
    projector->SetTarget(target->GetTransform());
    for (const Case& c : cases) {
        target->GetTransform()->SetPosition(c.target);
        projector->ManualUpdate();
        // The position is updated for hidden shadows too, so they are in the right place when they
        // show again.
        EXPECT_TRUE(Near(quad->GetTransform()->Position(), {c.target.x, 0, c.target.z}));
        EXPECT_EQ(c.visible, quad->Enabled()) << "target at " << c.target.x << ", " << c.target.z;
    }

    projector->SetScaleMultiplier(2);
    // The multiplier applies at once, without an update, and to the starting scale {1, 2, 3} on x
    // and z only; y stays 2.
    EXPECT_TRUE(Near(quad->GetTransform()->LocalScale(), {2, 2, 6}));
    // The last case left the shadow visible and the old target is still in range, so only the
    // missing target can hide it.
    projector->SetTarget(nullptr);
    target->GetTransform()->SetPosition({0, 0, 10});
    projector->ManualUpdate();
    EXPECT_FALSE(quad->Enabled());
}

TEST_F(SceneRenderHelpersTest, TheLoggerListsShadersMaterialsAndUsersOnlyWhenOn)
{
    std::vector<std::string> lines;
    Utilities::LoggerProxy::TestSink = [&lines](engine::LogType, std::string_view text) { lines.emplace_back(text); };
    const auto stone = std::make_shared<engine::Material>("Unlit/Color");
    stone->name = "Stone";
    // A separate material object with the same name and shader. The log lists the two under one
    // heading, with both users below it.
    const auto stoneTwin = std::make_shared<engine::Material>("Unlit/Color");
    stoneTwin->name = "Stone";
    AddQuad("Wall", stone);
    AddQuad("Floor", stoneTwin);
    AddQuad("Bare");
    auto* logger = GameObject::Create("Logger")->AddComponent<Utilities::ShaderMaterialLogger>();

    logger->Log();
    EXPECT_TRUE(lines.empty()) << "silent when off";
    engine::FieldList(*logger).Get<bool>("_logEnabled") = true;
    logger->Log();
    // The sink refers to the local `lines`, so it must be cleared before the test returns.
    Utilities::LoggerProxy::TestSink = {};

    // The quad without a material, "Bare", has no line.
    EXPECT_EQ((std::vector<std::string>{"Shader: Unlit/Color", "  Material: Stone", "    Used by: Wall",
                                        "    Used by: Floor"}),
              lines);
}

TEST_F(SceneRenderHelpersTest, SyncSceneCopiesTheBackdropAndLeavesTheTargetActive)
{
    engine::Scene* stage = engine::SceneManager::ActiveScene();
    // The stage is the scene that was active on entry, so its skybox is put back after the check.
    const auto savedSky = stage->Environment().skybox;
    engine::Scene* backdrop = engine::SceneManager::CreateScene("Backdrop");
    const auto dusk = std::make_shared<engine::Material>("Sky/Gradient");
    // RenderSettings writes to the active scene, so the backdrop has to be active for the skybox
    // to land there and not on the stage.
    engine::SceneManager::SetActiveScene(backdrop);
    engine::RenderSettings::SetSkybox(dusk);

    Utilities::Scripts::RenderSettingsUtilities::SyncScene(backdrop, stage);

    EXPECT_EQ(stage, engine::SceneManager::ActiveScene());
    EXPECT_EQ(dusk, stage->Environment().skybox);
    stage->Environment().skybox = savedSky;
    engine::SceneManager::UnloadSceneAsync(backdrop);
    // Unloading is asynchronous; pumping here lets it proceed within this test instead of running
    // into the next.
    engine::Resources::PumpAsync();
}

TEST_F(SceneRenderHelpersTest, BakingWithoutAMeshOnlyPreparesTheTextureAndTheDebugView)
{
    const auto shared = std::make_shared<engine::Material>("Unlit/Texture");
    engine::MeshRenderer* debugView = AddQuad("DebugView", shared);
    auto* baker = GameObject::Create("Baker")->AddComponent<Utilities::VertexBaker>();
    engine::FieldList fields(*baker);
    fields.Get<engine::Vector2Int>("_resolution") = {32, 16};
    fields.Get<engine::Ref<engine::MeshRenderer>>("_debugMeshRenderer") = debugView;

    baker->Bake();
    // Kept from the first bake, so the pointer can be compared after the second.
    const std::shared_ptr<engine::RenderTexture> texture = baker->BakedRenderTexture();
    baker->Bake();

    // An assertion, because the lines below dereference the texture.
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(texture, baker->BakedRenderTexture()) << "made once";
    EXPECT_EQ(32, texture->Width());
    EXPECT_EQ(16, texture->Height());
    // The debug view receives a material of its own. Setting _BaseMap on the shared one would
    // change every other renderer that uses it.
    EXPECT_NE(shared, debugView->SharedMaterial());
    EXPECT_EQ(texture, debugView->SharedMaterial()->GetRenderTexture("_BaseMap"));
    EXPECT_FALSE(shared->HasProperty("_BaseMap"));
}

/*
 * Checks that the settings of built-in components pass from template text to live clones and back.
 * The first test compares whole texts and then asks each component for its values. The second
 * instantiates small crates, pushes them, runs one physics step and looks at motion, bounds and
 * ray hits. That separates settings that are merely stored from settings that really reach the
 * physics world.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTest.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

constexpr const char* source = "Props/Crate.json";
// One step of this length is enough to tell a falling body from a resting one.
constexpr float kStep = 0.02f;

// In the writer's own layout, so writing it back must give the very same text.
constexpr const char* crate = R"({
  "name": "Crate",
  "tag": "Untagged",
  "layer": "Default",
  "active": true,
  "components": [
    {
      "type": "engine::Transform",
      "localPosition": [0, 10, 0],
      "localRotation": [0, 0, 0, 1],
      "localScale": [1, 1, 1]
    },
    {
      "type": "engine::Rigidbody",
      "mass": 0.5,
      "drag": 0.1,
      "angularDrag": 0.2,
      "useGravity": true,
      "isKinematic": false,
      "constraints": 112,
      "collisionDetectionMode": 1
    },
    {
      "type": "engine::BoxCollider",
      "enabled": true,
      "isTrigger": false,
      "center": [0, 0.5, 0],
      "size": [2, 1, 3]
    },
    {
      "type": "engine::Camera",
      "fieldOfView": 40,
      "nearClipPlane": 0.1,
      "farClipPlane": 250,
      "orthographic": true,
      "orthographicSize": 7.5,
      "rect": {
        "x": 0,
        "y": 0,
        "width": 0.5,
        "height": 1
      },
      "clearFlags": 2,
      "backgroundColor": [1, 0.5, 0.25, 1],
      "cullingMask": 5,
      "depth": 2
    },
    {
      "type": "engine::Light",
      "color": [1, 0.5, 0.25, 1],
      "intensity": 1.5,
      "shadows": "Soft",
      "shadowStrength": 0.5,
      "shadowBias": 0.1
    },
    {
      "type": "engine::MeshRenderer",
      "enabled": false,
      "materials": []
    },
    {
      "type": "engine::AudioSource",
      "clip": null,
      "volume": 0.25,
      "pitch": 1.5,
      "loop": true,
      "mute": true,
      "playOnAwake": false
    }
  ],
  "children": []
}
)";

class EngineComponentTemplateTest : public scene_test::SceneTest {
protected:
    // The resolver is null, which works because no text here names an asset: the clip is null and
    // the list of materials is empty.
    static std::unique_ptr<Template> Read(const std::string& text) { return Template::Read(text, source, nullptr); }
    // Steps the default physics scene, which is shared by all clones, so what one case leaves
    // behind could affect the next.
    static void Step() { PhysicsScene::Default().Simulate(kStep); }
};

} // namespace

TEST_F(EngineComponentTemplateTest, ClonesTakeTheFileSettingsAndWriteBackTheSameText)
{
    const auto prototype = Read(crate);
    // The text lists the settings in the writer's order, so one comparison covers each value, the
    // key order and the number format.
    EXPECT_EQ(crate, Template::Write(prototype->Root(), source, nullptr));

    GameObject* clone = Instantiate(*prototype);
    std::string cloneText = crate;
    // Instantiating adds "(Clone)" to the name. The 7 is the length of "Crate" with both its
    // quotes, and the first match is the name of the object.
    cloneText.replace(cloneText.find("\"Crate\""), 7, "\"Crate(Clone)\"");
    EXPECT_EQ(cloneText, Template::Write(*clone, source, nullptr));

    // What the components report, not only what they store.
    const auto* body = clone->GetComponent<Rigidbody>();
    EXPECT_EQ(0.5f, body->Mass());
    // The file gives these enums as numbers: 112 must arrive as FreezeRotation and 1 as
    // Continuous. Likewise, clearFlags 2 is Depth below, while the light's shadows are given by
    // name.
    EXPECT_EQ(RigidbodyConstraints::FreezeRotation, body->Constraints());
    EXPECT_EQ(CollisionDetectionMode::Continuous, body->GetCollisionDetectionMode());
    EXPECT_TRUE(clone->GetComponent<BoxCollider>()->Size().Equals({2, 1, 3}));
    const auto* camera = clone->GetComponent<Camera>();
    EXPECT_EQ(40.0f, camera->fieldOfView);
    EXPECT_EQ(CameraClearFlags::Depth, camera->clearFlags);
    EXPECT_EQ(Rect(0, 0, 0.5f, 1), camera->rect);
    const auto* light = clone->GetComponent<Light>();
    EXPECT_EQ(LightShadows::Soft, light->shadows);
    EXPECT_EQ(0.5f, light->shadowStrength);
    EXPECT_EQ(0.1f, light->shadowBias);
    EXPECT_FALSE(clone->GetComponent<MeshRenderer>()->Enabled());
    const auto* audio = clone->GetComponent<AudioSource>();
    EXPECT_EQ(0.25f, audio->Volume());
    EXPECT_EQ(1.5f, audio->Pitch());
    EXPECT_TRUE(audio->Loop());
    EXPECT_TRUE(audio->Mute());
}

TEST_F(EngineComponentTemplateTest, PhysicsSettingsFromTheFileTakeEffectOnTheClone)
{
    // The two strings are JSON members that are pasted in after the "type" of the body and of the
    // box. Velocity is impulse divided by mass: 1 / 0.5 = 2 and 1 / 4 = 0.25. A kinematic body
    // ignores the impulse and stays at 0.
    const struct Case {
        const char* body;
        const char* box;
        bool falls;
        // After an impulse of 1 along x, given right after instantiating.
        float velocityX;
        // Of the collider's world bounds after a step; zero when it takes no part.
        Vector3 boundsSize;
        // By a ray that ignores triggers.
        bool solid;
    } cases[] = {
        {R"("mass": 0.5)", R"("size": [2, 1, 3])", true, 2.0f, {2, 1, 3}, true},
        {R"("mass": 4, "useGravity": false)", R"("enabled": false)", false, 0.25f, {0, 0, 0}, false},
        {R"("isKinematic": true)", R"("isTrigger": true, "size": [0.5, 0.5, 0.5])", false, 0.0f, {0.5f, 0.5f, 0.5f},
         false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.body) + ", " + each.box);
        // The crate starts at y = 10, the height that the falling check and the ray below depend
        // on.
        const auto prototype = Read(std::string(R"({"name": "Crate", "components": [)") +
                                    R"({"type": "engine::Transform", "localPosition": [0, 10, 0]},)" +
                                    R"({"type": "engine::Rigidbody", )" + each.body + "}," +
                                    R"({"type": "engine::BoxCollider", )" + each.box + "}]}");
        GameObject* clone = Instantiate(*prototype);
        auto* body = clone->GetComponent<Rigidbody>();
        body->AddForce({1, 0, 0}, ForceMode::Impulse);
        // Read before any step has run, so the mass from the file must already be in force right
        // after Instantiate.
        EXPECT_NEAR(each.velocityX, body->Velocity().x, 1e-5f);

        Step();
        // Only the first row falls: the second has gravity switched off and the third is
        // kinematic.
        EXPECT_EQ(each.falls, clone->GetTransform()->Position().y < 10.0f);
        // A trigger still reports its bounds, but a disabled collider reports a size of zero.
        EXPECT_TRUE(clone->GetComponent<BoxCollider>()->GetBounds().Size().Equals(each.boundsSize));
        // The ray runs from y = 20 down to y = 0, through the crate near y = 10. The sideways
        // drift in one step is at most 2 * 0.02 = 0.04, so a solid box is still hit.
        EXPECT_EQ(each.solid, Physics::Raycast({0, 20, 0}, Vector3::down, 20.0f, Physics::DefaultRaycastLayers,
                                               QueryTriggerInteraction::Ignore));
        // Removed at once, so that its collider is not in the way of the next row's ray.
        DestroyImmediate(clone);
    }
}

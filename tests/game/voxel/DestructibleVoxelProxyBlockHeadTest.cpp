/*
 * Tests how a head block glows when hit, breaks off, turns toward the camera and picks its face.
 * The glow, break and turn tests drive the fixture's head: Initialize first, then the step under
 * test, and the result is read from the renderer, the rigidbody or the transform. Breaking cuts
 * across the rest, since a broken head ignores glow updates, further breaks and camera steps. The
 * last test instantiates its own head from a JSON template, with the fixture's head as the
 * bystander.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Instantiate.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "game/voxel/HeadFixture.h"

using Game::DestructibleVoxelProxyBlockHead;
using engine::Quaternion;
using engine::Vector3;

namespace {

class DestructibleVoxelProxyBlockHeadTest : public head_test::HeadTest {
protected:
    engine::Camera* AddMainCamera(const Vector3& position)
    {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->SetTag("MainCamera");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<engine::Camera>();
    }

    // Both readers go through SharedMaterial, so they report whichever material the renderer holds
    // at that moment: headMaterial at first, the renderer's own copy once a glow has been set up.
    float ShockRate() const { return model->SharedMaterial()->GetFloat("_ReceiveDamageShockEmissionRate"); }
    engine::Color ShockColor() const { return model->SharedMaterial()->GetColor("_ReceiveDamageShockEmissionColor"); }
};

TEST_F(DestructibleVoxelProxyBlockHeadTest, GlowsOnItsOwnMaterialsUntilBrokenThenIsClearedAndStaysSo)
{
    head->Initialize(true, false);
    head->UpdateReceiveDamageShockView(engine::Color::red, 0.7f);
    EXPECT_NE(headMaterial, model->SharedMaterial()) << "the glow goes on the renderer's own copy";
    EXPECT_EQ(engine::Color::red, ShockColor());
    EXPECT_FLOAT_EQ(0.7f, ShockRate());

    // Breaking with neither damage nor parent is accepted and wipes the glow: red at 0.7 becomes
    // opaque black at 0, and the full-strength flash that follows must not light it again.
    head->Break(nullptr, nullptr);
    EXPECT_EQ(engine::Color(0, 0, 0, 1), ShockColor());
    EXPECT_FLOAT_EQ(0.0f, ShockRate());
    head->UpdateReceiveDamageShockView(engine::Color::red, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, ShockRate());
}

TEST_F(DestructibleVoxelProxyBlockHeadTest, ShowsNoGlowWhenItsRendererIsHiddenOrTheFlashIsOff)
{
    // The renderer has to be off before Initialize, because that is when it would be taken up for
    // the glow; the update then finds nothing to write to and no copy of the material is made.
    model->SetEnabled(false);
    head->Initialize(true, false);
    head->UpdateReceiveDamageShockView(engine::Color::red, 0.7f);
    EXPECT_EQ(headMaterial, model->SharedMaterial()) << "a disabled renderer is not cached";

    model->SetEnabled(true);
    // Now the renderer is visible and the flash flag, the first argument, is false. The shared
    // material is checked as well, so a glow written there instead of on a copy would also be
    // caught.
    head->Initialize(false, false);
    head->UpdateReceiveDamageShockView(engine::Color::red, 0.7f);
    EXPECT_FLOAT_EQ(0.0f, ShockRate());
    EXPECT_FLOAT_EQ(0.0f, headMaterial->GetFloat("_ReceiveDamageShockEmissionRate"));
}

TEST_F(DestructibleVoxelProxyBlockHeadTest, BreaksOnceTowardCameraAndCauserAndStopsLookingAtTheCamera)
{
    AddMainCamera(Vector3(0, 0, -10));
    engine::GameObject* causer = engine::GameObject::Create("Causer");
    causer->GetTransform()->SetPosition(Vector3(10, 0, 0));
    head->Initialize(false, true);
    head->SetBreakForceEnabled(true);
    Game::DamageData hit;
    hit.CauserGameObject = causer;
    // The upward force of 100 must not show in the result: the expected velocity has y = 0, so the
    // direction comes from the positions of camera and causer.
    hit.Force = Vector3(0, 100, 0);
    head->Break(&hit, nullptr);
    // If the second break pushed again, the speed would be 4 rather than 2.
    head->Break(&hit, nullptr);
    // Halfway between (0, 0, -1) to the camera and (1, 0, 0) to the causer, times 2.
    EXPECT_NEAR(0, (Vector3(1.4142136f, 0, -1.4142136f) - body->Velocity()).Magnitude(), 1e-4f);
    // The camera is still in the scene, so an unchanged rotation comes from the break and not from
    // having nothing to look at.
    const Quaternion before = head->GetTransform()->Rotation();
    head->ManualFixedUpdate();
    EXPECT_EQ(before, head->GetTransform()->Rotation());
}

TEST_F(DestructibleVoxelProxyBlockHeadTest, HoldsAFixedPartialTurnTowardTheCameraFromItsRestPose)
{
    engine::Transform* neck = engine::GameObject::Create("Neck")->GetTransform();
    // The neck's own 90 degree turn makes the head's world and local rotations differ, so a mix-up
    // of the two frames would show in the angles below.
    neck->SetRotation(Quaternion::Euler(0, 90, 0));
    head->GetTransform()->SetParent(neck, false);
    head->GetTransform()->SetLocalRotation(Quaternion::Euler(-90, 0, 90));
    head->Initialize(false, false);
    const Quaternion rest = head->GetTransform()->Rotation();

    head->ManualFixedUpdate();
    EXPECT_EQ(rest, head->GetTransform()->Rotation()) << "no camera, no turn";

    AddMainCamera(Vector3(0, 5, -10));
    const Quaternion look = Quaternion::LookRotation(Vector3(0, 5, -10).Normalized());
    // The turn covers a tenth of the way from rest to look and is measured from rest at each step.
    // With 60 degrees between them the head stands 6 from rest after one step and still 6 after
    // three; turning on from the current pose would reach 1 - 0.9^3 = 0.271 of the way, about 16
    // degrees.
    for (int step = 0; step < 3; ++step) {
        head->ManualFixedUpdate();
        EXPECT_NEAR(0.1f * Quaternion::Angle(rest, look), Quaternion::Angle(rest, head->GetTransform()->Rotation()),
                    0.05f)
            << "step " << step;
        EXPECT_NEAR(0.9f * Quaternion::Angle(rest, look), Quaternion::Angle(look, head->GetTransform()->Rotation()),
                    0.05f);
    }

    head->GetTransform()->SetRotation(rest);
    head->SetEnabledLookAtCamera(false);
    head->ManualFixedUpdate();
    EXPECT_EQ(rest, head->GetTransform()->Rotation());
}

TEST_F(DestructibleVoxelProxyBlockHeadTest, FacialModeShowsOneFaceAndHidesTheOther)
{
    using Mode = DestructibleVoxelProxyBlockHead::FacialMode;
    enum class Face { None, Plane, Mesh };
    struct Case {
        Mode mode;
        bool withMeshFace;
        Face chosen;
    };
    // Default prefers the mesh face and falls back to the plane face when the head has no mesh
    // face; Plane passes over an available mesh face, and None returns null with both hidden.
    const Case cases[] = {
        {Mode::Default, true, Face::Mesh},
        {Mode::Default, false, Face::Plane},
        {Mode::Plane, true, Face::Plane},
        {Mode::None, true, Face::None},
    };
    for (const Case& c : cases) {
        // Earlier cases may have hidden either object, so both are switched on again before the
        // next choice.
        planeRenderer->GetGameObject()->SetActive(true);
        meshFilter->GetGameObject()->SetActive(true);
        using MeshFaceRef = engine::Ref<Game::FacialExpressionControllerMesh>;
        head_test::FieldOf<MeshFaceRef>(*head, "_meshFacialExpressionController") = c.withMeshFace ? meshFace : nullptr;
        Game::FacialExpressionControllerBase* expected = nullptr;
        if (c.chosen == Face::Plane) {
            expected = planeFace;
        } else if (c.chosen == Face::Mesh) {
            expected = meshFace;
        }
        EXPECT_EQ(expected, head->InitializeFacial(c.mode, true)) << static_cast<int>(c.mode) << c.withMeshFace;
        EXPECT_EQ(c.chosen == Face::Plane, planeRenderer->GetGameObject()->ActiveSelf());
        // A mesh face the head does not know is left as it is.
        EXPECT_EQ(c.chosen == Face::Mesh || !c.withMeshFace, meshFilter->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(faceMaterial, planeRenderer->SharedMaterial()) << "initializing a fresh face changes no look";
    EXPECT_EQ(templateLook, PlaneLook());
}

TEST_F(DestructibleVoxelProxyBlockHeadTest, InstantiatedHeadTemplateWiresItsFacesToTheClone)
{
    // A reference such as #body names a component by its id in this template, while
    // Model/Plane#engine::MeshRenderer follows the child path first and then picks by type. Both
    // have to resolve to objects of the clone.
    const std::unique_ptr<engine::Template> source = engine::Template::Read(R"({ "name": "SkinHead",
        "components": [
          { "type": "engine::Rigidbody", "id": "body" },
          { "type": "engine::BoxCollider", "id": "collider" },
          { "type": "Game::DestructibleVoxelProxyBlockHead", "id": "head", "_rigidbody": { "ref": "#body" },
            "_collider": { "ref": "#collider" }, "_viewAnchor": { "ref": "Model#engine::Transform" },
            "_lookAtCameraRate": 0.25, "_facialMode": "Plane",
            "_planeFacialExpressionController": { "ref": "#plane" },
            "_meshFacialExpressionController": { "ref": "#mesh" } },
          { "type": "Game::FacialExpressionController", "id": "plane",
            "_destructibleVoxelProxyBlockHead": { "ref": "#head" },
            "_faceMeshRenderer": { "ref": "Model/Plane#engine::MeshRenderer" },
            "_facialExpressionInfos": [ { "FacialExpressionType": "Damaged", "FacialExpressionTexture": null } ] },
          { "type": "Game::FacialExpressionControllerMesh", "id": "mesh",
            "_destructibleVoxelProxyBlockHead": { "ref": "#head" },
            "_autoChangeDefaultFacialExpressionDuration": 0.5,
            "_faceMeshFilter": { "ref": "Model/Mesh#engine::MeshFilter" } } ],
        "children": [ { "name": "Model", "components": [], "children": [
          { "name": "Plane", "components": [ { "type": "engine::MeshRenderer" } ] },
          { "name": "Mesh", "components": [ { "type": "engine::MeshFilter" } ] } ] } ] })",
        "SkinHead.json", nullptr);
    engine::GameObject* clone = engine::Instantiate(*source);
    auto* cloneHead = clone->GetComponent<DestructibleVoxelProxyBlockHead>();
    auto* cloneMeshFace = clone->GetComponent<Game::FacialExpressionControllerMesh>();
    ASSERT_NE(nullptr, cloneHead);
    EXPECT_EQ(0.25f, head_test::FieldOf<float>(*cloneHead, "_lookAtCameraRate"));
    EXPECT_EQ(DestructibleVoxelProxyBlockHead::FacialMode::Plane,
              head_test::FieldOf<DestructibleVoxelProxyBlockHead::FacialMode>(*cloneHead, "_facialMode"));
    EXPECT_EQ(0.5f, head_test::FieldOf<float>(*cloneMeshFace, "_autoChangeDefaultFacialExpressionDuration"));
    // The template stores Plane as its mode but Default is passed, and the mesh face comes back:
    // the argument decides here, not the stored field.
    Game::FacialExpressionControllerBase* face =
        cloneHead->InitializeFacial(DestructibleVoxelProxyBlockHead::FacialMode::Default, true);
    EXPECT_EQ(cloneMeshFace, face);
    EXPECT_FALSE(clone->GetTransform()->Find("Model/Plane")->GetGameObject()->ActiveSelf());
    // The break is made on the clone alone. Its face must turn to Dead after an update while the
    // fixture's head stays whole, which shows that the two do not share references.
    cloneHead->Break(nullptr, nullptr);
    face->ManualUpdate();
    EXPECT_EQ(Types::Dead, face->CurrentFacialExpressionType()) << "the face watches the clone's head";
    EXPECT_FALSE(head->IsBroken());
}

} // namespace

/*
 * Checks the generated heads in three ways: as templates for each skin colour, as a copy held by a
 * fighter, and as a face picture. The first test reads components straight from the template's
 * root without spawning anything. The second hangs a head on a spawned fighter and compares
 * directions in world space, and the third samples single pixels of the default texture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerNames.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Mesh.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/fighters/FacialExpressionController.h"
#include "game/fighters/FacialExpressionControllerMesh.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"
#include "tools/fighter/FighterBody.h"
#include "tools/fighter/FighterHeads.h"

namespace {

using engine::Vector3;
using Head = Game::DestructibleVoxelProxyBlockHead;

class GeneratedHeadTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
    }

    static std::shared_ptr<engine::Template> LoadHead(const char* skinId)
    {
        return engine::Resources::Load<engine::Template>(fighters::HeadPath(skinId));
    }

    // Catches messages from SetUp on, so a warning raised while the settings or any of the heads
    // load fails the first test at its end.
    engine::test::LogCapture log_;
};

TEST_F(GeneratedHeadTest, EveryHeadReadsWithoutWarningAsAHeavyBoxOnTheRagdollLayerInItsSkinColour)
{
    const int ragdollLayer = engine::LayerNames::NameToLayer(fighters::kRagdollLayer);
    for (const fighters::FighterSkinColor& skin : fighters::FighterSkinColors()) {
        SCOPED_TRACE(skin.id);
        const auto head = LoadHead(skin.id);
        ASSERT_TRUE(head);
        // The components are read from the template itself, so the values are those that were
        // loaded, before any game code has run on a copy.
        const engine::GameObject& root = head->Root();
        EXPECT_TRUE(head->RootActive()) << "the fighter spawns it as it is";
        EXPECT_EQ(ragdollLayer, root.Layer());
        ASSERT_NE(nullptr, root.GetComponent<Head>());
        EXPECT_EQ(5.0f, root.GetComponent<engine::Rigidbody>()->Mass());
        EXPECT_EQ(Vector3(0.6f, 0.6f, 0.6f), root.GetComponent<engine::BoxCollider>()->Size());
        const auto* view = root.GetTransform()->Find("View")->GetGameObject()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(skin.color, view->SharedMaterial()->GetColor("_BaseColor"));
        // Both expression controllers sit on the same root and name their list alike, but the
        // element types differ, so each list is read with its own type.
        EXPECT_EQ(3u, engine::FieldList(*root.GetComponent<Game::FacialExpressionController>())
                          .Get<std::vector<Game::FacialExpressionController::FacialExpressionInfo>>(
                              "_facialExpressionInfos")
                          .size());
        EXPECT_EQ(3u, engine::FieldList(*root.GetComponent<Game::FacialExpressionControllerMesh>())
                          .Get<std::vector<Game::FacialExpressionControllerMesh::FacialExpressionMeshInfo>>(
                              "_facialExpressionInfos")
                          .size());
    }
    EXPECT_TRUE(log_.warnings.empty()) << log_.warnings.front();
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

// The fighter holds its head under the head anchor at Euler(-90, 0, 90); the fighter faces -z.
TEST_F(GeneratedHeadTest, HeadHeldAtTheFightersHeadAnchorShowsBothFacesToItsFrontTopUp)
{
    const auto fighter = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
    ASSERT_TRUE(fighter);
    engine::GameObject* body = engine::Instantiate(*fighter);
    // A turn of 30 degrees moves the fighter's front off the world axes. A face that pointed along
    // world -z instead of following the body would be 30 degrees off and fail the one degree
    // limit.
    body->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    engine::Transform* anchor = body->GetTransform()->Find("Ragdoll/Body/Hips/Spine/Chest/Neck/Head/HeadAnchor");
    ASSERT_NE(nullptr, anchor);
    const auto head = LoadHead("Yellow");
    ASSERT_TRUE(head);
    engine::Transform* held = engine::Instantiate(*head, anchor)->GetTransform();
    // Set after parenting because it is relative to the anchor; it replaces whatever local
    // rotation the copy came with.
    held->SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 90.0f));

    // The fighter looks along its own -z, so its front is the back vector turned with the body.
    const Vector3 front = body->GetTransform()->Rotation() * Vector3::back;
    const Vector3 up = body->GetTransform()->Rotation() * Vector3::up;
    // Half the box's edge at the fighter's scale of 4.
    constexpr float kFrontOfTheBox = 1.2f;
    for (const char* face : {"View/FacePlane", "View/FaceMesh"}) {
        SCOPED_TRACE(face);
        const engine::Transform* model = held->Find(face);
        ASSERT_NE(nullptr, model);
        EXPECT_LT(Vector3::Angle(model->Rotation() * Vector3::back, front), 1.0f);
        // Facing the right way still leaves the face free to roll about that direction; this check
        // pins the roll.
        EXPECT_LT(Vector3::Angle(model->Rotation() * Vector3::up, up), 1.0f);
        const auto& mesh = model->GetGameObject()->GetComponent<engine::MeshFilter>()->SharedMesh();
        // The centre of the mesh bounds is used, not the model's position, because the geometry
        // need not be centred on its own origin. TransformPoint brings it to world space, where
        // the scale of 4 is included.
        const Vector3 centre = model->TransformPoint(mesh->GetBounds().center) - anchor->Position();
        // The box edge is 0.6, so half of it at scale 4 is 0.6 / 2 * 4 = 1.2. Beyond that distance
        // the face lies in front of a box centred on the anchor, not buried in it.
        EXPECT_GT(Vector3::Dot(centre, front), kFrontOfTheBox);
        // Taking away the part along the front leaves the sideways and vertical offset. A centre
        // 1.25 ahead and 0.03 to the side leaves 0.03, which passes.
        EXPECT_LT((centre - front * Vector3::Dot(centre, front)).Magnitude(), 0.05f);
    }
}

// The plane's texture runs up with the plane: its bottom row is the face's chin.
TEST_F(GeneratedHeadTest, DefaultFacePictureHasItsEyesAboveItsMouth)
{
    const auto face =
        engine::Resources::Load<engine::Texture>(fighters::FaceTexturePath(Game::FacialExpressionTypes::Default));
    ASSERT_TRUE(face);
    // Maps fractions of the picture to a pixel, with v counted from the bottom row: in a picture
    // 256 wide, u = 0.25 reads column 64. Both fractions must stay below 1, since 1 would land one
    // past the last pixel.
    const auto opaqueAt = [&](float u, float v) {
        return face->GetPixel(static_cast<int>(u * face->Width()), static_cast<int>(v * face->Height())).a > 0.5f;
    };
    EXPECT_TRUE(opaqueAt(0.25f, 0.67f)) << "left eye";
    EXPECT_TRUE(opaqueAt(0.75f, 0.67f)) << "right eye";
    // The clear spots matter as much as the opaque ones, as a fully opaque picture would pass the
    // other checks.
    EXPECT_FALSE(opaqueAt(0.5f, 0.67f)) << "between the eyes";
    EXPECT_TRUE(opaqueAt(0.5f, 0.25f)) << "mouth";
    EXPECT_FALSE(opaqueAt(0.25f, 0.25f)) << "beside the mouth";
}

} // namespace

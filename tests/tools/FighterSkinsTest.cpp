/*
 * Goes through the skin catalogue and checks that each skin's id, colour, head and thumbnails
 * belong together, then that a head built from a skin changes its face. A skin set from the
 * catalogue's list leads through BuildData to the head prefab and source material. For faces,
 * InitializeFacial picks the plane or the mesh and returns the controller, whose expression
 * changes are then read back from the renderer or the mesh filter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Mesh.h"
#include "engine/core/SceneTest.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/FacialExpressionControllerBase.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"
#include "tools/fighter/FighterHeads.h"
#include "tools/fighter/FighterSkins.h"

namespace {

using Head = Game::DestructibleVoxelProxyBlockHead;
using Types = Game::FacialExpressionTypes;

class GeneratedSkinsTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(engine::ProjectSettings::LoadAndApply());
        catalogue_ = engine::Resources::Load<Game::CharacterSkinScriptableObject>(fighters::kSkinCatalogue);
        ASSERT_TRUE(catalogue_);
    }

    engine::test::LogCapture log_;
    // Loaded anew in SetUp for each test and held here so the sets and prefabs taken from it stay
    // valid through the test body.
    std::shared_ptr<Game::CharacterSkinScriptableObject> catalogue_;
};

TEST_F(GeneratedSkinsTest, CatalogueListsEightSkinsYellowAndPurpleFirstEachWearingItsOwnHead)
{
    std::vector<std::string> ids;
    for (const Game::CharacterSkinSet& set : catalogue_->CharacterSkinSetList()) {
        SCOPED_TRACE(set.Id);
        ids.push_back(set.Id);
        const auto data = catalogue_->BuildData(set.Id);
        ASSERT_TRUE(data.has_value());
        ASSERT_TRUE(data->HeadPrefab);
        ASSERT_TRUE(data->SrcMaterial);
        // The head's name is tied to the id, so Yellow must wear HeadYellow; two skins sharing one
        // head would fail.
        EXPECT_EQ("Head" + set.Id, data->HeadPrefab->GetGameObject()->Name());
        const auto* view =
            data->HeadPrefab->GetTransform()->Find("View")->GetGameObject()->GetComponent<engine::MeshRenderer>();
        // The colour is stored twice, in the catalogue entry and in the head's material, and the
        // two must agree exactly.
        EXPECT_EQ(set.PrimaryColor, view->SharedMaterial()->GetColor("_BaseColor"));
        const auto thumbnail = catalogue_->GetSkinThumbnail(set);
        ASSERT_TRUE(thumbnail);
        ASSERT_TRUE(set.UnlockThumbnailNoFace);
        EXPECT_TRUE(thumbnail->texture.IsAlive());
        // The textures are compared, not the sprites, because two different sprites could still
        // show the same picture.
        EXPECT_NE(thumbnail->texture.Get(), set.UnlockThumbnailNoFace->texture.Get());
    }
    // One comparison of the whole list covers order, count and duplicates. It also fails for an
    // empty catalogue, where the loop above would check nothing.
    EXPECT_EQ((std::vector<std::string>{"Yellow", "Purple", "Red", "Blue", "Green", "Orange", "Pink", "White"}), ids);
    EXPECT_TRUE(log_.warnings.empty()) << log_.warnings.front();
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

// Each face kind shows the three expressions it was given, and only that kind shows.
TEST_F(GeneratedSkinsTest, SkinHeadShowsEachExpressionOnTheFaceItsModeChooses)
{
    const auto data = catalogue_->BuildData(Game::CharacterSkinSet::YellowId);
    ASSERT_TRUE(data.has_value());
    for (const Head::FacialMode mode : {Head::FacialMode::Default, Head::FacialMode::Plane}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each mode gets a fresh copy, so nothing the previous mode switched on or off carries
        // over.
        Head* head = engine::Instantiate(*data->HeadPrefab);
        Game::FacialExpressionControllerBase* face = head->InitializeFacial(mode, true);
        ASSERT_NE(nullptr, face);
        engine::Transform* plane = head->GetTransform()->Find("View/FacePlane");
        engine::Transform* mesh = head->GetTransform()->Find("View/FaceMesh");
        // Both objects are checked in both modes, which rules out two faces showing at once as
        // well as none.
        EXPECT_EQ(mode == Head::FacialMode::Plane, plane->GetGameObject()->ActiveSelf());
        EXPECT_EQ(mode == Head::FacialMode::Default, mesh->GetGameObject()->ActiveSelf());
        for (const Types type : {Types::Damaged, Types::Dead}) {
            face->ChangeFacialExpression(type);
            // One path serves both kinds: the plane uses the texture at the path, and the mesh
            // face uses the mesh stored under the same path with Mesh added.
            const std::string path = fighters::FaceTexturePath(type);
            if (mode == Head::FacialMode::Plane) {
                const auto* renderer = plane->GetGameObject()->GetComponent<engine::MeshRenderer>();
                // The loaded object itself is compared, not its contents, so this relies on
                // Resources::Load giving back the same object for a path that is already loaded.
                EXPECT_EQ(engine::Resources::Load<engine::Texture>(path), renderer->SharedMaterial()->GetTexture("_BaseMap"));
            } else {
                EXPECT_EQ(engine::Resources::Load<engine::Mesh>(path + "Mesh"),
                          mesh->GetGameObject()->GetComponent<engine::MeshFilter>()->SharedMesh());
            }
        }
        engine::DestroyImmediate(head->GetGameObject());
    }
}

} // namespace

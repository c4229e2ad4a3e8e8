/*
 * Renders one posed voxel body and compares the frame with a stored reference picture. The fixture
 * builds a three by three wall of cube parts over a chain of three bones. The test then
 * initializes the body, gives it a skin, hides one part, tears another off and updates the body
 * before rendering. The flash is set after the skin, because it acts on the material that the view
 * holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelMeshView.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"
#include "game/voxel/VoxelRagdollRig.h"

namespace {

class VoxelBodyPicture : public engine::test::PipelineTest {
protected:
    VoxelBodyPicture() : PipelineTest({192, 144}) {}

    // Gives access to a member by its name, so a renamed field shows up when the test runs and not
    // when it is compiled.
    template <class T, class R>
    static T& Field(R& object, std::string_view name)
    {
        return engine::FieldList(object).Get<T>(name);
    }

    // A wall of three rows of three parts, one bone a row, each bone below the one above.
    void BuildBody()
    {
        engine::GameObject* fighter = engine::GameObject::Create("Fighter");
        body = fighter->AddComponent<Game::DestructibleVoxelSkinnedMesh>();
        // The renderer and the view sit on a child object, so the body has to be pointed at them
        // by hand.
        engine::GameObject* drawn = engine::GameObject::Create("Drawn", fighter->GetTransform());
        renderer = drawn->AddComponent<engine::SkinnedMeshRenderer>();
        auto* view = drawn->AddComponent<Game::DestructibleVoxelMeshView>();
        Field<engine::Ref<engine::SkinnedMeshRenderer>>(*body, "_dynamicRenderer") = renderer;
        Field<engine::Ref<Game::DestructibleVoxelMeshView>>(*body, "_meshView") = view;
        engine::Transform* parent = fighter->GetTransform();
        Game::DestructibleVoxelBone* above = nullptr;
        for (int row = 0; row < 3; ++row) {
            engine::GameObject* boneObject = engine::GameObject::Create("Row" + std::to_string(row), parent);
            auto* bone = boneObject->AddComponent<Game::DestructibleVoxelBone>();
            if (above != nullptr) {
                above->AddChildBone(bone);
            }
            for (int column = 0; column < 3; ++column) {
                engine::GameObject* object = engine::GameObject::Create("Part", boneObject->GetTransform());
                // These are world positions, so the nesting of the bones does not shift the rows.
                // Row 0, column 2 is part 2 and lands at (1, 1, 0); the middle part has index 3 *
                // 1 + 1 = 4 and lands at the origin.
                object->GetTransform()->SetPosition(engine::Vector3(column - 1.0f, 1.0f - row, 0));
                object->AddComponent<engine::MeshFilter>()->SetSharedMesh(voxel_ragdoll_test::VoxelCube());
                object->AddComponent<engine::MeshRenderer>();
                auto* part = object->AddComponent<Game::DestructibleVoxelParts>();
                // The link goes both ways: the part knows its bone and the bone lists the part.
                part->SetVoxelBone(bone);
                Field<std::int32_t>(*part, "_voxelsCount") = 1;
                bone->VoxelParts.emplace_back(part);
                parts.push_back(part);
            }
            // The next row hangs from this bone as a transform, and AddChildBone records the same
            // chain for the voxel bones.
            parent = boneObject->GetTransform();
            above = bone;
        }
    }

    Game::DestructibleVoxelSkinnedMesh* body = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    std::vector<Game::DestructibleVoxelParts*> parts;
};

// The middle part hidden (the inner faces of its neighbours show through the gap), the top right
// one torn off and turned so that one of its inner faces shows the inner colours, a yellow rim
// round red, and the hit flash on.
TEST_F(VoxelBodyPicture, AHiddenPartLeavesAGapAndATornOffPartShowsItsInnerFaceUnderTheFlash)
{
    AddSun({40, -30, 0});
    engine::Camera* camera = AddCameraLookingAt("Camera", {0, 0.5f, -7}, {0.4f, 0, 0});
    camera->fieldOfView = 50;
    BuildBody();
    Game::DestructibleVoxelSkinnedMeshAttributes attributes;
    voxel_ragdoll_test::NameEveryBone(attributes, parts[0]->ParentVoxelBone());
    Game::DestructibleVoxelPartsAttributes partsAttributes;
    // The torn-off part has to stay at the pose set by hand below, or the picture would not
    // repeat.
    partsAttributes.PseudoPhysicsEnabled = false;
    body->Initialize(&attributes, nullptr, &partsAttributes);
    const Game::DestructibleVoxelColoringData skin(
        engine::Color(0.3f, 0.55f, 0.95f), engine::Color(0.05f, 0.05f, 0.1f), engine::Color(0.8f, 0.1f, 0.1f),
        engine::Color(1.0f, 0.85f, 0.2f), nullptr, false, engine::MinMaxGradient(engine::Color::white));
    body->InitializeView(std::make_shared<engine::Material>("Voxel/Body"), skin);

    parts[4]->SetVisibility(false, false);
    parts[2]->Destruct(nullptr);
    // The part is posed after it is torn off; the body still draws it through the skinned mesh, so
    // the part's own transform decides where the piece appears.
    parts[2]->GetTransform()->SetPosition(engine::Vector3(2.6f, 1.6f, -0.5f));
    parts[2]->GetTransform()->SetRotation(engine::Quaternion::Euler(15, 50, 0));
    body->ManualUpdate();
    body->UpdateReceiveDamageShockView(engine::Color(1.0f, 1.0f, 1.0f), 0.25f);

    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), "VoxelBodyTornAndHidden"));
}

} // namespace

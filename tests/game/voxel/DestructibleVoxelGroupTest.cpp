/*
 * Checks how a group collects voxels, thins them out by a fill rate, indexes them by grid
 * coordinate and starts them as still bodies that fall once destructed. AddVoxel builds a complete
 * voxel under the group: it links the Cubrit voxel, a cube mesh and the shared material through
 * Prepare, registers the result with the group and only then activates the object. The tests then
 * read the results back from the group, the transform hierarchy, the physics components or the
 * renderer's property block.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneTest.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/Cubrit/Voxel.h"
#include "game/voxel/DestructibleVoxel.h"
#include "game/voxel/DestructibleVoxelGroup.h"

using Cubrit::CbInt3;
using Game::DestructibleVoxel;
using Game::DestructibleVoxelGroup;

namespace {

class DestructibleVoxelGroupTest : public scene_test::SceneTest {
protected:
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Unlit/Color");
    DestructibleVoxelGroup* group = nullptr;

    void SetUp() override
    {
        SceneTest::SetUp();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(7);
        group = engine::GameObject::Create("Group")->AddComponent<DestructibleVoxelGroup>();
    }

    // A prepared voxel at coord, as authoring leaves it; its voxelizer voxel holds the UVs given.
    // Created once its fields are in place, as a template copy is.
    DestructibleVoxel* AddVoxel(const std::string& name, const CbInt3& coord, std::vector<engine::Vector2> uvs = {})
    {
        engine::GameObject* object = engine::GameObject::Create(name, group->GetTransform());
        // Kept inactive until Prepare and the group registration are done, so the object does not
        // come alive with half its fields set.
        object->SetActive(false);
        auto* voxel = object->AddComponent<Cubrit::Voxel>();
        voxel->GridIndices = coord;
        voxel->Uvs = std::move(uvs);
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* destructible = object->AddComponent<DestructibleVoxel>();
        destructible->Prepare(voxel, engine::PrimitiveMesh::Cube(), material);
        group->AddVoxel(destructible);
        object->SetActive(true);
        return destructible;
    }

    void AddCube(int side)
    {
        // Turns a running index into x, y and z, with x changing fastest. With side 3, index 14
        // gives x = 14 % 3 = 2, y = (14 / 3) % 3 = 1 and z = 14 / 9 = 1.
        for (int i = 0; i < side * side * side; ++i) {
            AddVoxel("Voxel" + std::to_string(i), CbInt3(i % side, (i / side) % side, i / (side * side)));
        }
    }
};

TEST_F(DestructibleVoxelGroupTest, FillRateOneKeepsEveryVoxelAndZeroDestroysEveryOneAtOnce)
{
    AddCube(3);
    group->TrimByFillRate(1.0f);
    EXPECT_EQ(27u, group->DestructibleVoxels().size());
    EXPECT_EQ(27, group->GetTransform()->ChildCount());

    // The same group is trimmed twice, so this call starts from the 27 voxels that the full rate
    // kept.
    group->TrimByFillRate(0.0f);
    EXPECT_TRUE(group->DestructibleVoxels().empty());
    EXPECT_EQ(0, group->GetTransform()->ChildCount()) << "destroyed without waiting for the frame's end";
}

TEST_F(DestructibleVoxelGroupTest, GridsKeyEveryVoxelByCoordinateAndKeepTheFirstOfTwo)
{
    DestructibleVoxel* a = AddVoxel("A", CbInt3(0, 0, 0));
    DestructibleVoxel* b = AddVoxel("B", CbInt3(-1, 2, 0));
    AddVoxel("Twin", CbInt3(-1, 2, 0));
    DestructibleVoxel* orphan = AddVoxel("Orphan", CbInt3(5, 5, 5));
    // Cuts the link to the voxelizer voxel, which holds the coordinate. Without it there is no
    // key, so the orphan is logged and left out of the grid.
    engine::FieldList(*orphan).Get<engine::Ref<Cubrit::Voxel>>("_voxel") = nullptr;
    LogCapture log;

    const DestructibleVoxelGroup::VoxelGrid grid = group->BuildVoxelGrids();

    ASSERT_EQ(2u, grid.size());
    // Four voxels give two entries: Twin loses the cell to B, which was added earlier, and Orphan
    // has no cell.
    EXPECT_EQ(a, grid.at(CbInt3(0, 0, 0)));
    EXPECT_EQ(b, grid.at(CbInt3(-1, 2, 0)));
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_NE(std::string::npos, log.messages[0].text.find("Twin and B share (-1, 2, 0)"));
    EXPECT_NE(std::string::npos, log.messages[1].text.find("Orphan: _voxel"));
}

TEST_F(DestructibleVoxelGroupTest, AVoxelSitsStillUntilDestructedThenFallsUnderThePhysicsParent)
{
    DestructibleVoxel* voxel = AddVoxel("V", CbInt3(0, 0, 0));
    voxel->GetGameObject()->SetTag("Voxel");
    engine::Transform* debris = engine::GameObject::Create("Debris")->GetTransform();
    // The transform passed here becomes the parent of voxels that are destructed later.
    group->ManualStart(Game::DestructibleVoxelAttributes(debris));
    EXPECT_TRUE(voxel->RigidBody()->IsKinematic());
    EXPECT_FALSE(voxel->RigidBody()->UseGravity());
    EXPECT_TRUE(voxel->Collider()->IsTrigger());

    voxel->Destruct();
    EXPECT_EQ(debris, voxel->GetTransform()->Parent());
    EXPECT_EQ("Untagged", voxel->GetGameObject()->Tag());
    EXPECT_FALSE(voxel->RigidBody()->IsKinematic());
    EXPECT_TRUE(voxel->RigidBody()->UseGravity());
    EXPECT_FALSE(voxel->Collider()->IsTrigger());
}

TEST_F(DestructibleVoxelGroupTest, ACreatedVoxelShowsItsMeshAndWritesItsUvThroughItsOwnBlock)
{
    DestructibleVoxel* painted = AddVoxel("Painted", CbInt3(0, 0, 0), {{0.25f, 0.75f}, {0.5f, 0.5f}});
    DestructibleVoxel* plain = AddVoxel("Plain", CbInt3(1, 0, 0));
    // Reads the block set on the renderer, not the material, because the UV is stored per voxel.
    const auto uvOf = [](DestructibleVoxel* voxel) {
        engine::MaterialPropertyBlock block;
        voxel->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
        return block.GetVector(DestructibleVoxel::VOXEL_UV_PROPERTY);
    };
    // The first UV of the list fills x and y, and the second pair (0.5, 0.5) is not used. A voxel
    // with an empty list reads as zero.
    EXPECT_EQ(engine::Vector4(0.25f, 0.75f, 0, 0), uvOf(painted));
    EXPECT_EQ(engine::Vector4(0, 0, 0, 0), uvOf(plain));
    // Both voxels share this material, so a UV written to it would be the same for both.
    EXPECT_FALSE(material->HasProperty(DestructibleVoxel::VOXEL_UV_PROPERTY));
    EXPECT_EQ(material, painted->Material());
    EXPECT_EQ(painted->VoxelMesh(), painted->Mesh());
    EXPECT_NE(nullptr, painted->Mesh());
}

} // namespace

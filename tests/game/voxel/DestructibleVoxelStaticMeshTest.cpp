/*
 * Builds a static prop out of 27 parts, ties a substance to it and checks how the prop comes
 * apart. The tests start destruction from different sides: damage to one part, Destruct on single
 * parts, and Dead on the substance or on the prop. They read the outcome from Detached, which
 * polls the parts, and from a counter subscribed to the prop's death. Frames moves time on where
 * an effect needs it, such as falling debris.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/utilities/LogCapture.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelStaticMesh.h"
#include "game/voxel/DestructibleVoxelSubstance.h"
#include "game/voxel/VoxelFixture.h"

using Game::DestructibleVoxelMesh;
using Game::DestructibleVoxelParts;
using Game::DestructibleVoxelStaticMesh;
using Game::DestructibleVoxelSubstance;
using voxel_test::FieldOf;

namespace {

// A 3 x 3 x 3 prop of one-voxel parts, set up by a substance placed beside it.
class DestructibleVoxelStaticMeshTest : public scene_test::SceneTest {
protected:
    engine::FrameLoop loop;
    double realTime = 0.0;
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Unlit/Color");
    DestructibleVoxelStaticMesh* prop = nullptr;
    DestructibleVoxelSubstance* substance = nullptr;
    std::vector<DestructibleVoxelParts*> parts;
    int deaths = 0;

    void SetUp() override
    {
        SceneTest::SetUp();
        // The cap lies well above the 0.05 steps that Frames runs, so it does not cut them short.
        engine::Time::SetMaximumFrameStep(1.0f);
        prop = engine::GameObject::Create("Prop")->AddComponent<DestructibleVoxelStaticMesh>();
        for (int i = 0; i < 27; ++i) {
            engine::GameObject* object = engine::GameObject::Create("Part" + std::to_string(i), prop->GetTransform());
            // The index is split into x, y and z in base 3, with the grid raised by 5. Part 13
            // gives 1, (4 % 3) + 5 = 6 and 1, the centre of the cube; part 4 gives 1, 6 and 0, the
            // middle of one face.
            object->GetTransform()->SetPosition(engine::Vector3(static_cast<float>(i % 3),
                                                                static_cast<float>((i / 3) % 3) + 5.0f,
                                                                static_cast<float>(i / 9)));
            object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMesh::Cube());
            object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
            auto* part = object->AddComponent<DestructibleVoxelParts>();
            FieldOf<std::int32_t>(*part, "_voxelsCount") = 1;
            parts.push_back(part);
        }
        engine::GameObject* holder = engine::GameObject::Create("Substance");
        // The holder stays inactive while its fields are filled, so the substance already has its
        // prop and tag name when it becomes active below.
        holder->SetActive(false);
        substance = holder->AddComponent<DestructibleVoxelSubstance>();
        FieldOf<engine::Ref<DestructibleVoxelStaticMesh>>(*substance, "_destructibleVoxelStaticMesh") = prop;
        FieldOf<Game::DestructibleVoxelPartsAttributes>(*substance, "_destructibleVoxelPartsAttributes").TagName =
            DestructibleVoxelParts::DEFAULT_TAG_NAME;
        holder->SetActive(true);
        // Each raise adds one, so a death announced twice would show as 2.
        prop->OnDead.Subscribe([this](DestructibleVoxelMesh*) { ++deaths; });
    }

    int Detached() const
    {
        int count = 0;
        for (const DestructibleVoxelParts* part : parts) {
            count += part->IsDestructed() ? 1 : 0;
        }
        return count;
    }

    // Time moves in steps of 0.05, so 30 frames make 1.5 and 60 frames make 3.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            realTime += 0.05;
            loop.RunFrame(0.05, realTime);
        }
    }
};

TEST_F(DestructibleVoxelStaticMeshTest, AHitDetachesThatPartAndNothingElse)
{
    ASSERT_EQ(27, prop->DefaultVoxelsCount());
    // SetUp writes this tag name into the substance's attributes and puts no tag on the part
    // itself.
    EXPECT_EQ(DestructibleVoxelParts::DEFAULT_TAG_NAME, parts[13]->GetGameObject()->Tag());
    Game::DamageData hit;
    hit.Damage = 1000.0;
    // Part 13 has a neighbour on all six sides, so a chain reaction would have plenty to spread
    // to.
    EXPECT_TRUE(parts[13]->ApplyDamage(hit));
    EXPECT_EQ(1, Detached());
    EXPECT_EQ(26, prop->AliveVoxelsCount());
    Frames(30);
    EXPECT_EQ(1, Detached()) << "no chain destruction later either";
}

TEST_F(DestructibleVoxelStaticMeshTest, DeathDetachesEverythingOnceWithoutABurst)
{
    LogCapture log;
    substance->Dead();
    // The repeated call must change nothing: both the death count and the log stay at one entry.
    substance->Dead();
    EXPECT_EQ(1, deaths);
    EXPECT_EQ(27, Detached());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[DestructibleVoxelSubstance.OnDeadMeshHandler] Prop", log.messages[0].text);
}

TEST_F(DestructibleVoxelStaticMeshTest, TooFewVoxelsLeftKillsTheProp)
{
    // A fifth of 27 is 5: the death comes with the 22nd part off.
    for (int i = 0; i < 21; ++i) {
        parts[i]->Destruct(nullptr);
    }
    EXPECT_EQ(0, deaths);
    // Six parts were still attached before this call; it leaves 27 - 22 = 5, which is the limit.
    parts[21]->Destruct(nullptr);
    EXPECT_EQ(1, deaths);
    // The last five were never destructed by the test, so it is the death that took them off.
    EXPECT_EQ(27, Detached());
}

TEST_F(DestructibleVoxelStaticMeshTest, ItsPseudoPhysicsDebrisFallsAsFramesRun)
{
    DestructibleVoxelParts* part = parts[4];
    part->Destruct(nullptr);
    ASSERT_NE(nullptr, part->PseudoPhysicsObject());
    const float y = part->GetTransform()->Position().y;
    // It pops up first, then gravity brings it down past where it started.
    Frames(60);
    EXPECT_LT(part->GetTransform()->Position().y, y - 1.0f);
}

TEST_F(DestructibleVoxelStaticMeshTest, TheSubstanceLetsGoOfTheDeathWhenDestroyed)
{
    LogCapture log;
    // No frame runs between this and the death, so the substance has to let go at once.
    engine::DestroyImmediate(substance->GetGameObject());
    prop->Dead();
    EXPECT_EQ(1, deaths);
    // The fixture's own counter still hears the death, while the line that the substance logs for
    // a dead prop stays away.
    EXPECT_TRUE(log.messages.empty());
}

} // namespace

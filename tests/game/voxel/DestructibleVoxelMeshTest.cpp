/*
 * Checks how a body counts the voxels of its parts, dies when too few are left, and plays damage
 * bursts from a reused set of particle systems. Voxel counts are planted in the parts' private
 * fields before Initialize, which totals them; each detachment then lowers the living count and
 * compares it with the death threshold. Particle settings also have to be in the attributes before
 * Initialize, because the pool is built there. Hits take the particle copies in turn, and a copy
 * that is still playing is not restarted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/ProgrammingError.h"
#include "engine/particles/ParticleSystem.h"
#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelParticle.h"
#include "game/voxel/VoxelFixture.h"

using Game::DestructibleVoxelMesh;
using Game::DestructibleVoxelParticle;
using Game::DestructibleVoxelParts;
using voxel_test::FieldOf;
using voxel_test::VoxelTest;

namespace {

class DestructibleVoxelMeshTest : public VoxelTest {
protected:
    int deaths = 0;

    void CountDeaths()
    {
        body->OnDead.Subscribe([this](DestructibleVoxelMesh*) { ++deaths; });
    }

    // A stopped burst: one particle, a one-second cycle.
    static DestructibleVoxelParticle* AddParticleTemplate(const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* system = object->AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.loop = false;
        system->main.duration = 1.0f;
        system->main.startLifetime = 0.5f;
        system->emission.rateOverTime = 0.0f;
        // Stopped here so that a copy reported as playing later can only have been started by a
        // hit.
        system->Stop();
        return object->AddComponent<DestructibleVoxelParticle>();
    }

    std::vector<DestructibleVoxelParticle*> Copies() const
    {
        std::vector<DestructibleVoxelParticle*> copies;
        for (const auto& copy : body->ParticlesPool()->PoolObjects()) {
            copies.push_back(copy.Get());
        }
        return copies;
    }
};

TEST_F(DestructibleVoxelMeshTest, DiesOnTheDetachmentThatLeavesAFifthOfItsVoxels)
{
    // 1,000 voxels: the ten parts hold 80 each, plus one of 200 on bone B.
    for (DestructibleVoxelParts* part : parts) {
        FieldOf<std::int32_t>(*part, "_voxelsCount") = 80;
    }
    AddPart("Big", boneB, engine::Vector3(0, 2, 0), 200);
    CountDeaths();
    Initialize();
    ASSERT_EQ(1000, body->DefaultVoxelsCount());
    for (int i = 0; i < 9; ++i) {
        parts[i]->Destruct(nullptr);
    }
    // 280 left; one more part of 79 would leave 201.
    FieldOf<std::int32_t>(*parts[9], "_voxelsCount") = 79;
    // The count was changed after Initialize, so the total stays at 1000 while the detachment
    // subtracts the 79 it finds now: 280 - 79 = 201, one above the threshold of 200.
    parts[9]->Destruct(nullptr);
    EXPECT_EQ(201, body->AliveVoxelsCount());
    EXPECT_EQ(10u, body->tryDestructAllParts.size());
    EXPECT_EQ(0, deaths);
    // The rate is living voxels over the initial total: 201 / 1000.
    EXPECT_FLOAT_EQ(0.201f, body->VoxelPartsRate());
}

TEST_F(DestructibleVoxelMeshTest, LeavingExactlyTheThresholdKillsOnceAndScattersTheRest)
{
    for (DestructibleVoxelParts* part : parts) {
        FieldOf<std::int32_t>(*part, "_voxelsCount") = 80;
    }
    DestructibleVoxelParts* big = AddPart("Big", boneB, engine::Vector3(0, 2, 0), 200);
    CountDeaths();
    Initialize();
    int detached = 0;
    body->OnDestructedParts.Subscribe([&detached](DestructibleVoxelParts*) { ++detached; });
    // Ten parts of 80 take 800 from 1000, leaving exactly 200. Reaching the threshold is enough to
    // die; the count does not have to fall below it.
    for (int i = 0; i < 10; ++i) {
        parts[i]->Destruct(nullptr);
    }
    EXPECT_EQ(1, deaths);
    EXPECT_TRUE(body->IsDead());
    // The tenth detachment kills the body and is not added to the list, whereas the surviving body
    // in the test above lists all ten.
    EXPECT_EQ(9u, body->tryDestructAllParts.size());
    EXPECT_EQ(11, detached) << "the scattered part reports too";
    EXPECT_TRUE(big->IsDestructed());
    // A second call on a dead body must not raise OnDead again.
    body->Dead();
    EXPECT_EQ(1, deaths);
}

TEST_F(DestructibleVoxelMeshTest, ThresholdTruncatesAndAnythingButAnInt32GivesTheSmallest)
{
    const std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
    // The product is cut toward zero, so 0.2 * 999 = 199.8 gives 199. Infinities, NaN and products
    // beyond the 32-bit range, such as 1e10 * 1000, all give the smallest integer, a threshold
    // that no voxel count can fall to.
    const struct {
        float rate;
        std::int32_t voxels;
        std::int32_t expected;
    } cases[] = {{0.2f, 1000, 200},
                 {0.2f, 999, 199},
                 {std::numeric_limits<float>::infinity(), 1000, smallest},
                 {-std::numeric_limits<float>::infinity(), 1000, smallest},
                 {std::numeric_limits<float>::quiet_NaN(), 1000, smallest},
                 {1e10f, 1000, smallest},
                 {0.2f, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, DestructibleVoxelMesh::DeathThreshold(c.rate, c.voxels)) << c.rate << " " << c.voxels;
    }
}

TEST_F(DestructibleVoxelMeshTest, ABodyWithoutVoxelsReadsRateZeroAndDiesOnItsFirstLoss)
{
    for (DestructibleVoxelParts* part : parts) {
        FieldOf<std::int32_t>(*part, "_voxelsCount") = 0;
    }
    CountDeaths();
    Initialize();
    // With a total of zero the rate is reported as 0 instead of dividing by zero. The threshold is
    // 0 as well, so the first detachment already meets it.
    EXPECT_EQ(0.0f, body->VoxelPartsRate());
    parts[0]->Destruct(nullptr);
    EXPECT_EQ(1, deaths);
}

TEST_F(DestructibleVoxelMeshTest, TheBaseBodyRefusesToDrawOrEmitDeathParticles)
{
    Initialize();
    const Game::DestructibleVoxelColoringData colours({}, {}, {}, {}, nullptr, false, {});
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and rethrows, because the outer EXPECT_THROW
                // needs to see the exception leave the block.
                body->InitializeView(nullptr, colours);
            } catch (const engine::ProgrammingError& error) {
                EXPECT_STREQ("InitializeView is not implemented", error.what());
                throw;
            }
        },
        engine::ProgrammingError);
    EXPECT_THROW(body->EmitDeadParticle(), engine::ProgrammingError);
}

TEST_F(DestructibleVoxelMeshTest, HitsEmitDamageBurstsButTheDeathScatterDoesNot)
{
    // The empty deleter keeps the shared pointer from deleting a component that AddComponent
    // handed out as a plain pointer.
    meshAttributes.Particle = std::shared_ptr<DestructibleVoxelParticle>(
        AddParticleTemplate("Burst"), [](DestructibleVoxelParticle*) {});
    meshAttributes.PhysicsParent = engine::GameObject::Create("Debris")->GetTransform();
    meshAttributes.ParticlePoolCont = 20;
    Initialize();
    const std::vector<DestructibleVoxelParticle*> copies = Copies();
    ASSERT_EQ(20u, copies.size());
    // Pooled copies are cut down to one particle each.
    EXPECT_EQ(1, copies[0]->GetComponent<engine::ParticleSystem>()->main.maxParticles);

    parts[3]->ApplyDamage(0.0);
    EXPECT_EQ(1, copies[0]->particleCount()) << "a zero hit still bursts";
    EXPECT_EQ(parts[3]->GetTransform()->Position(), copies[0]->GetTransform()->Position());
    // The hit used copy 0, so the scatter is silent if copies 1 to 19 still hold no particles.
    body->Dead();
    for (std::size_t i = 1; i < copies.size(); ++i) {
        EXPECT_EQ(0, copies[i]->particleCount()) << i;
    }
}

TEST_F(DestructibleVoxelMeshTest, ABusyCopyDropsTheBurstUntilItsCycleEnds)
{
    meshAttributes.Particle = std::shared_ptr<DestructibleVoxelParticle>(
        AddParticleTemplate("Burst"), [](DestructibleVoxelParticle*) {});
    meshAttributes.PhysicsParent = engine::GameObject::Create("Debris")->GetTransform();
    Initialize();
    const std::vector<DestructibleVoxelParticle*> copies = Copies();
    // ParticlePoolCont is left at the fixture's value here, which gives five copies.
    ASSERT_EQ(5u, copies.size());
    // Parts 0 to 4 take copies 0 to 4. The sixth hit comes round to copy 0, finds it playing and
    // is dropped, so that copy stays at part 0.
    for (int i = 0; i < 6; ++i) {
        parts[i]->ApplyDamage(1.0);
    }
    EXPECT_EQ(parts[0]->GetTransform()->Position(), copies[0]->GetTransform()->Position()) << "sixth dropped";
    EXPECT_TRUE(copies[0]->IsPlaying());
    // Thirty frames of 0.05 s make 1.5 s, longer than the one-second cycle, so the copies are free
    // again.
    for (int frame = 0; frame < 30; ++frame) {
        Frame(0.05);
        engine::ParticleSystem::StepAll();
    }
    EXPECT_FALSE(copies[1]->IsPlaying());
    // The dropped hit still used up its turn: the next burst goes to copy 1, not copy 0.
    parts[7]->ApplyDamage(1.0);
    EXPECT_EQ(parts[7]->GetTransform()->Position(), copies[1]->GetTransform()->Position());
}

TEST_F(DestructibleVoxelMeshTest, PlacedParticlesAreAdoptedUnderThePhysicsParentAsTheyStand)
{
    engine::Transform* debris = engine::GameObject::Create("Debris")->GetTransform();
    meshAttributes.PhysicsParent = debris;
    DestructibleVoxelParticle* placed = AddParticleTemplate("Placed");
    // Placed particles replace the pool's own copies, so PoolNum stays 0 below.
    FieldOf<bool>(*body, "_usePlacedDestructParticlesEnabled") = true;
    FieldOf<std::vector<engine::Ref<DestructibleVoxelParticle>>>(*body, "_placedDestructParticles") = {placed};
    Initialize();
    EXPECT_EQ(debris, placed->GetTransform()->Parent());
    EXPECT_EQ(engine::Vector3(0, -20, 0), placed->GetTransform()->LocalPosition());
    EXPECT_EQ(0, body->ParticlesPool()->PoolNum());
    // The template's limit is left as it was, unlike a pooled copy, whose limit becomes 1.
    EXPECT_EQ(1000, placed->GetComponent<engine::ParticleSystem>()->main.maxParticles) << "no set-up";
    parts[2]->ApplyDamage(1.0);
    EXPECT_TRUE(placed->IsPlaying());
    EXPECT_EQ(parts[2]->GetTransform()->Position(), placed->GetTransform()->Position());
    EXPECT_EQ(1, placed->particleCount());
}

TEST_F(DestructibleVoxelMeshTest, WithoutAPhysicsParentOrATemplateNothingIsEmitted)
{
    meshAttributes.Particle = std::shared_ptr<DestructibleVoxelParticle>(
        AddParticleTemplate("Burst"), [](DestructibleVoxelParticle*) {});
    Initialize();
    // Without a physics parent the pool exists but is empty; without a template there is no pool
    // at all. Hits must cope with both, and the two ApplyDamage calls check this just by
    // returning.
    ASSERT_NE(nullptr, body->ParticlesPool());
    EXPECT_TRUE(body->ParticlesPool()->PoolObjects().empty());
    parts[0]->ApplyDamage(1.0);

    meshAttributes.Particle = nullptr;
    Initialize();
    EXPECT_EQ(nullptr, body->ParticlesPool());
    parts[1]->ApplyDamage(1.0);
}

} // namespace

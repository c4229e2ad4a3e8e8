/*
 * Tests the ragdoll as the link between a voxel body, its joints and a shaker. The bones Root,
 * Upper and Lower form a chain and parts are numbered bone by bone, so {3, 1, 2} puts parts 0-2 on
 * Root, 3 on Upper and 4-5 on Lower. With chain destruction on, a lost bone breaks its joint,
 * which cuts the parts below it and can end in the body's death. The tests follow this through the
 * log, the dead event and the joints. Initialize folds the arguments in, so they are set before
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/VoxelRagdollRig.h"

using ActiveRagdoll::ActiveRagdollJoint;
using ShakeType = Utilities::ObjectShakeAnimation::ShakeType;

namespace {

class DestructibleVoxelRagdollTest : public voxel_ragdoll_test::VoxelRagdollTest {
protected:
    Game::DestructibleVoxelRagdollArgs args;
    int deadMeshes = 0;

    void SetUp() override
    {
        VoxelRagdollTest::SetUp();
        args.ReinforcementRateMultiplier = 1.0;
        args.ChainDestructibleChildBonesEnabled = true;
        args.ChainDestructibleSiblingsPartsEnabled = true;
        args.UsePartsCollider = false;
        Utilities::ObjectShakeAnimationArgs shake;
        // Weak is the one shake kind given data here; the curve stays at 1, so the strength does
        // not fade over time.
        shake.ShakeDataList.push_back({ShakeType::Weak, 0.2f, 1.0f, 0.01f});
        shake.AnimationCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        args.ObjectShakeAnimationArgs = shake;
    }

    // The chain with one part on the upper bone, the ragdoll over it, initialized.
    void Initialize(const std::vector<int>& partsPerBone = {3, 1, 2})
    {
        BuildBody(partsPerBone);
        BuildVoxelRagdoll();
        voxelRagdoll->Initialize(args);
        voxelRagdoll->OnDeadMesh.Subscribe([this](Game::DestructibleVoxelMesh*) {
            ++deadMeshes;
            log.emplace_back("OnDeadMesh");
        });
    }

    // Reduces the log to the lines about breaking and dying, in the order they were written, so
    // that other messages do not disturb the exact comparison.
    std::vector<std::string> Journal() const
    {
        std::vector<std::string> kept;
        for (const std::string& line : log) {
            // rfind with position 0 is a starts-with test. The prefixes must match the logged text
            // letter by letter, or the line drops out of the journal.
            if (line.rfind("[DestructibleVoxelRagdoll.OnBrokenJointHandler]", 0) == 0 ||
                line.rfind("[DetructibleVoxelRagdoll", 0) == 0 || line.rfind("[DestructibleVoxelBone.Destruct", 0) == 0 ||
                line.rfind("[DestructibleVoxelSkinnedMesh", 0) == 0 || line == "OnDeadMesh") {
                kept.push_back(line);
            }
        }
        return kept;
    }
};

// The upper bone is critical and loses its one part, with chain destruction on.
TEST_F(DestructibleVoxelRagdollTest, ABonesLossBreaksItsJointsCutsTheirPartsThenAppliesTheDeathRules)
{
    args.BoneSettings = Game::DestructibleVoxelBoneSettings();
    args.BoneSettings->HeadBone.CriticalEnabled = true;
    // The steps of Initialize are written out because the head bone can be named only once
    // BuildBody has created it, and it has to be in the attributes before the ragdoll is built.
    BuildBody({3, 1, 2});
    attributes.HeadBone = voxelBones["Upper"];
    BuildVoxelRagdoll();
    voxelRagdoll->Initialize(args);
    voxelRagdoll->OnDeadMesh.Subscribe([this](Game::DestructibleVoxelMesh*) { log.emplace_back("OnDeadMesh"); });
    log.clear();

    parts[3]->ApplyDamage(1e9);

    const std::string broken = "[DestructibleVoxelRagdoll.OnBrokenJointHandler] needs chain destruction destruct all "
                               "parts!! - bone: ";
    const std::string cut = "[DestructibleVoxelBone.DestructAllParts] name: ";
    // The entries nest like calls: Upper's cut empties Lower, and Lower runs through its own
    // joint, handler and sibling cuts before Upper's handler continues. Death comes last, breaks
    // the remaining Root joint and raises the event at the very end.
    const std::vector<std::string> expected = {
        broken + "Upper", // the body raised the bone's loss; its joint broke first
        cut + "Upper",
        broken + "Lower", // the lower bone emptied inside that cut: its own loss breaks its joint
        cut + "Lower",
        cut + "Lower", // the lower bone's loss handler, after its joint
        cut + "Lower", // the body's sibling rule for the lower bone's last part
        cut + "Upper", // back in the upper bone's loss handler
        "[DestructibleVoxelSkinnedMesh.OnDestructedVoxelBoneHandler] dead! critical bone destructed: Upper",
        "[DetructibleVoxelRagdoll.OnDeadMeshHandler]",
        broken + "Root",
        cut + "Root",
        "OnDeadMesh",
    };
    EXPECT_EQ(Journal(), expected);
    EXPECT_TRUE(controller->FilterAliveJoints().empty());
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(DestructibleVoxelRagdollTest, ARequestedDeathHappensAtTheNextFrameStepBeforeTheShakerAndOnlyOnce)
{
    Initialize();
    voxelRagdoll->ShakeBodyView(ShakeType::Weak, engine::Vector3(1, 0, 0), 1.0f);
    // This just records the request; the body dies inside the next ManualUpdate.
    voxelRagdoll->SetNeedsDead(false);
    EXPECT_FALSE(body->IsDead());
    // The starting value is not zero, so the zero checked below proves that the handler ran.
    engine::Vector3 offsetAtDeath(9, 9, 9);
    voxelRagdoll->OnDeadMesh.Subscribe(
        [this, &offsetAtDeath](Game::DestructibleVoxelMesh*) { offsetAtDeath = shaker->CurrentOffset(); });
    Frame();
    voxelRagdoll->ManualUpdate();
    EXPECT_TRUE(body->IsDead());
    EXPECT_EQ(offsetAtDeath, engine::Vector3::zero) << "the shaker had not stepped yet";
    EXPECT_NE(shaker->CurrentOffset(), engine::Vector3::zero);

    // Asking again, by request or directly, must leave the count at 1.
    voxelRagdoll->SetNeedsDead(true);
    voxelRagdoll->Dead();
    Frame();
    voxelRagdoll->ManualUpdate();
    EXPECT_EQ(deadMeshes, 1);
}

TEST_F(DestructibleVoxelRagdollTest, OnlyWeakAndStrongShakesMoveTheDrawnBodyFromTheNextFrame)
{
    Initialize();
    voxelRagdoll->ShakeBodyView(static_cast<ShakeType>(2), engine::Vector3(1, 0, 0), 1.0f);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_TRUE(Logged("[DestructibleVoxelRagdoll.ShakeBodyView] shakeType: 2, shakeDir: (1.000000, 0.000000, "
                       "0.000000), bodyScale: 1.000000"));

    voxelRagdoll->ShakeBodyView(ShakeType::Weak, engine::Vector3(1, 0, 0), 1.0f);
    ASSERT_TRUE(shaker->IsShaking());
    const std::uint64_t before = body->DynamicMesh()->BindPoseVersion();
    Frame();
    voxelRagdoll->ManualUpdate();
    // The shaker moves after the body has been updated, so an offset made in this frame reaches
    // the bind poses one frame later: the same version now, a new one after the next update.
    EXPECT_EQ(body->DynamicMesh()->BindPoseVersion(), before) << "this frame draws the previous offset";
    EXPECT_EQ(voxelRagdoll->GetBodyShakeViewOffset(0.0f), shaker->CurrentOffset());
    Frame();
    voxelRagdoll->ManualUpdate();
    EXPECT_NE(body->DynamicMesh()->BindPoseVersion(), before);
}

TEST_F(DestructibleVoxelRagdollTest, WithChainDestructionOffALostBoneBreaksNoJoint)
{
    // The sibling rule stays on, so the child bone keeps its parts because of this switch alone.
    args.ChainDestructibleChildBonesEnabled = false;
    Initialize();
    int breaks = 0;
    controller->OnBrokenJoint.Subscribe([&breaks](ActiveRagdollJoint*) { ++breaks; });
    parts[3]->ApplyDamage(1e9);
    EXPECT_EQ(voxelBones["Upper"]->CurrentPartsNum(), 0);
    EXPECT_EQ(breaks, 0);
    EXPECT_FALSE(parts[4]->IsDestructed()) << "the child bone keeps its parts";
    EXPECT_FALSE(Joint("Upper")->BreakChildJointsEnabled());
    EXPECT_FALSE(body->IsDead());
}

TEST_F(DestructibleVoxelRagdollTest, ArgumentsFoldIntoTheBodyRecords)
{
    auto* registry = engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    registry->Clear();
    auto* root = engine::GameObject::Create("Level")->AddComponent<Game::PhysicsRoot>();
    // The ragdoll is not handed the physics root; it is found through the registry while
    // Initialize runs, so the registry can be cleared straight afterwards.
    registry->Register<Game::PhysicsRoot>(root, true);
    attributes.ReinforcementRate = 1.5;
    args.ReinforcementRateMultiplier = 2.0;
    args.ChainDestructibleSiblingsPartsThreshold = 0.25f;
    Initialize();
    registry->Clear();

    const Game::DestructibleVoxelSkinnedMeshAttributes& folded = voxelRagdoll->SkinnedMeshAttributes();
    // 1.5 from the attributes times 2.0 from the arguments gives 3.0, and part 0 ends with 300 hit
    // points, 100 for each unit of that rate.
    EXPECT_DOUBLE_EQ(folded.ReinforcementRate, 3.0);
    EXPECT_DOUBLE_EQ(parts[0]->MaxHitPoint(), 300.0);
    EXPECT_FLOAT_EQ(body->Attributes().ChainDestructibleSiblingsPartsThreshold, 0.25f);
    EXPECT_EQ(folded.PhysicsParent.Get(), root->GetTransform());
    EXPECT_EQ(parts[0]->Collider(), nullptr) << "no part colliders asked for";
    EXPECT_TRUE(Joint("Upper")->BreakChildJointsEnabled());
    EXPECT_TRUE(Logged("[DestructibleVoxelRagdoll.Initialize] no bone settings; the bones keep the template's"));
}

} // namespace

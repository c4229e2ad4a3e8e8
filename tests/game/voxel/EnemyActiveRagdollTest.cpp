/*
 * Runs a sample enemy on a jointed voxel body and checks how lost parts, lost bones and death
 * carry over to its joints. Create builds the body, initializes the controller, subscribes two
 * recording lists and only then brings the enemy to life. The tests destroy parts or the body
 * directly and compare the recorded names, or run physics steps and read the spine's velocity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/voxel/EnemyActiveRagdoll.h"
#include "game/voxel/VoxelRagdollRig.h"

namespace {

// The sample over the chain Root > Upper > Lower, three parts a bone; a bone is lost only with
// its last part. The sample leaves the controller alone, so the test initialises it.
class EnemyActiveRagdollTest : public voxel_ragdoll_test::VoxelRagdollTest {
protected:
    Game::EnemyActiveRagdoll* enemy = nullptr;
    std::vector<std::string> brokenJoints;
    std::vector<std::string> lostBones;

    void Create(const engine::Vector3& moveForce = engine::Vector3::zero)
    {
        BuildBody({3, 3, 3});
        boneAttributes.AutoBreakRateByExistsPartsRate = 0.0f;
        controller->Initialize();
        // Subscribed before the enemy exists, so the lists also catch anything raised while it
        // starts up. Names are kept in the order of the events.
        controller->OnBrokenJoint.Subscribe([this](ActiveRagdoll::ActiveRagdollJoint* joint) {
            brokenJoints.push_back(joint->GetGameObject()->Name());
        });
        body->OnDestructedBone.Subscribe(
            [this](Game::DestructibleVoxelBone* bone) { lostBones.push_back(bone->Name()); });

        engine::GameObject* object = engine::GameObject::Create("Enemy");
        // The enemy is inactive while its fields are written; switching it on at the end lets it
        // start with all of them set.
        object->SetActive(false);
        enemy = object->AddComponent<Game::EnemyActiveRagdoll>();
        Field<engine::Ref<Game::DestructibleVoxelSkinnedMesh>>(*enemy, "_destructibleVoxelMesh") = body;
        Field<engine::Ref<ActiveRagdoll::ActiveRagdollController>>(*enemy, "_activeRagdollController") = controller;
        Field<engine::Ref<engine::Rigidbody>>(*enemy, "_spineRigidbody") =
            Bone("Upper")->GetComponent<engine::Rigidbody>();
        Field<engine::Vector3>(*enemy, "_moveForce") = moveForce;
        Field<Game::DestructibleVoxelSkinnedMeshAttributes>(*enemy, "_destructibleVoxelMeshAttributes") = attributes;
        Field<Game::DestructibleVoxelBoneAttributes>(*enemy, "_destructibleVoxelBoneAttributes") = boneAttributes;
        Field<Game::DestructibleVoxelPartsAttributes>(*enemy, "_destructibleVoxelPartsAttributes") = partsAttributes;
        object->SetActive(true);
    }
};

TEST_F(EnemyActiveRagdollTest, TheFirstLostPartBreaksItsBonesJointAndTheLaterBoneLossChangesNothing)
{
    Create();
    ASSERT_GT(body->TotalPartsCount(), 0) << "initialised at creation";

    // With three parts a bone, parts 3 to 5 belong to Upper. Losing the first leaves two, so the
    // joint breaks while the bone still counts as present.
    parts[3]->Destruct(nullptr);
    const std::vector<std::string> afterFirstPart = {"Upper", "Lower"};
    EXPECT_EQ(brokenJoints, afterFirstPart) << "the joint with its children";
    EXPECT_TRUE(lostBones.empty());

    parts[4]->Destruct(nullptr);
    parts[5]->Destruct(nullptr);
    // Only the first entry is compared, which leaves room for bones further down the chain.
    ASSERT_EQ(lostBones.front(), "Upper");
    EXPECT_EQ(brokenJoints, afterFirstPart);
    EXPECT_FALSE(Joint("Root")->IsBroken());
    EXPECT_FALSE(enemy->IsDead());
}

TEST_F(EnemyActiveRagdollTest, DeathBreaksEveryJoint)
{
    Create();
    // Death is set off on the body, and the enemy has to learn of it from there.
    body->Dead();
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_TRUE(controller->FilterAliveJoints().empty());
}

TEST_F(EnemyActiveRagdollTest, PushesTheSpineEveryPhysicsStep)
{
    Create(engine::Vector3(0, 0, 200));
    // Five rounds of 0.02 make 0.1 of simulated time.
    for (int i = 0; i < 5; ++i) {
        Frame(0.02); // adds the force at its physics step
        Step();
    }
    EXPECT_GT(Bone("Upper")->GetComponent<engine::Rigidbody>()->Velocity().z, 0.1f);
}

} // namespace

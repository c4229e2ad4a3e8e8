/*
 * Tests how a proxy block breaks free and how it places its view. SetUp builds a block with a
 * child anchor for the model, wires its references by field name and calls Initialize last, so
 * each test starts from a kinematic block at rest. Break then releases the body, moves it under a
 * given parent and, if break force is on, pushes it once; from then on the view offset is frozen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/voxel/DestructibleVoxelProxyBlock.h"
#include "game/voxel/VoxelFixture.h"

using Game::DestructibleVoxelProxyBlock;
using voxel_test::FieldOf;

namespace {

class DestructibleVoxelProxyBlockTest : public scene_test::SceneTest {
protected:
    DestructibleVoxelProxyBlock* block = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* anchor = nullptr;

    void SetUp() override
    {
        SceneTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Block");
        body = object->AddComponent<engine::Rigidbody>();
        block = object->AddComponent<DestructibleVoxelProxyBlock>();
        anchor = engine::GameObject::Create("Model", object->GetTransform())->GetTransform();
        FieldOf<engine::Ref<engine::Rigidbody>>(*block, "_rigidbody") = body;
        FieldOf<engine::Ref<engine::Collider>>(*block, "_collider") = object->AddComponent<engine::BoxCollider>();
        FieldOf<engine::Ref<engine::Transform>>(*block, "_viewAnchor") = anchor;
        // Equal bounds take the chance out of the random force: a draw between 2 and 2 is 2, so
        // the velocity can be predicted.
        for (const char* name : {"_flyToCameraForceRandomMin", "_flyToCameraForceRandomMax"}) {
            FieldOf<float>(*block, name) = 2.0f;
        }
        block->Initialize(false);
    }
};

TEST_F(DestructibleVoxelProxyBlockTest, BreaksOnceTowardTheDefaultDirectionWithoutACamera)
{
    EXPECT_TRUE(body->IsKinematic());
    block->SetBreakForceEnabled(true);
    block->SetFlyToCameraWhenBrokenEnabled(true);
    engine::Transform* debris = engine::GameObject::Create("Debris")->GetTransform();
    block->Break(nullptr, debris);
    block->Break(nullptr, debris);
    EXPECT_TRUE(block->IsBroken());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_EQ(debris, block->GetTransform()->Parent());
    const engine::Vector3 velocity = body->Velocity();
    // The direction is (0, 2, -1) at unit length: 2 / sqrt(5) = 0.894 on y and -1 / sqrt(5) =
    // -0.447 on z. A second impulse would double both velocities.
    EXPECT_NEAR(2.0f * 0.8944272f, velocity.y, 1e-4f) << "one impulse of 2 along the default direction";
    EXPECT_NEAR(2.0f * -0.4472136f, velocity.z, 1e-4f);
}

TEST_F(DestructibleVoxelProxyBlockTest, WithoutBreakForceItOnlyFallsAndIgnoresTheViewOffsetOnceBroken)
{
    block->SetViewOffset(engine::Vector3(0, 0.5f, 0));
    EXPECT_EQ(engine::Vector3(0, 0.5f, 0), anchor->LocalPosition());
    Game::DamageData hit;
    // Break force was not switched on after Initialize, so this push of 10 must not reach the
    // velocity.
    hit.Force = engine::Vector3(10, 0, 0);
    block->Break(&hit, nullptr);
    EXPECT_EQ(engine::Vector3::zero, body->Velocity());
    EXPECT_TRUE(body->UseGravity());
    block->SetViewOffset(engine::Vector3(0, 2, 0));
    EXPECT_EQ(engine::Vector3(0, 0.5f, 0), anchor->LocalPosition());
}

TEST_F(DestructibleVoxelProxyBlockTest, ViewOffsetIsTakenIntoTheAnchorsOwnRotatedAndScaledFrame)
{
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    anchor->SetLocalRotation(turn);
    anchor->SetLocalScale(engine::Vector3(2, 2, 2));
    const engine::Vector3 offset(1, 0.5f, 0);
    block->SetViewOffset(offset);
    // The turn moves the 1 on x onto the z axis and the scale of 2 halves the lengths, so y ends
    // at 0.25 and z at 0.5 in size.
    const engine::Vector3 expected = engine::Quaternion::Inverse(turn) * offset * 0.5f;
    EXPECT_NEAR(0, (expected - anchor->LocalPosition()).Magnitude(), 1e-5f);
}

} // namespace

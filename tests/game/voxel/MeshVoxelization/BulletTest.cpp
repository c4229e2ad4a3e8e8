/*
 * Drives a bullet's contact handling without any flight: a helper builds the bullet beside the
 * fixture's row of parts, and each test raises the trigger event by hand on the relay wired into
 * it. One test checks that damage reaches the part with the bullet's tag and lands at the nearest
 * point of its collider. The other uses the tag "Untagged" and checks that a detached part is
 * pushed while an attached one keeps its hit points.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/voxel/MeshVoxelization/Bullet.h"
#include "game/voxel/VoxelFixture.h"

using Game::DestructibleVoxelParts;
using voxel_test::FieldOf;

namespace {

class BulletTest : public voxel_test::VoxelTest {
protected:
    Game::CollisionEventHandlersBroadcast* relay = nullptr;
    engine::Collider* bulletCollider = nullptr;

    // A bullet at (3, 0.2, 0), to the right of part 0, damaging parts tagged tagName by 10.
    void Shoot(const std::string& tagName)
    {
        engine::GameObject* object = engine::GameObject::Create("Bullet");
        object->GetTransform()->SetPosition(engine::Vector3(3.0f, 0.2f, 0.0f));
        // Kept inactive until the private fields are filled, so whatever runs on activation finds
        // the relay, tag and damage in place.
        object->SetActive(false);
        bulletCollider = object->AddComponent<engine::SphereCollider>();
        bulletCollider->SetIsTrigger(true);
        relay = object->AddComponent<Game::CollisionEventHandlersBroadcast>();
        auto* bullet = object->AddComponent<MeshVoxelization::Bullet>();
        FieldOf<engine::Ref<Game::CollisionEventHandlersBroadcast>>(*bullet, "_collisionEventHandlersBroadcast") =
            relay;
        FieldOf<std::string>(*bullet, "_partsTagName") = tagName;
        FieldOf<float>(*bullet, "_damageValue") = 10.0f;
        object->SetActive(true);
    }

    void Enter(DestructibleVoxelParts* part) { relay->OnTriggerEnterHandler.Raise(part->Collider(), bulletCollider); }
};

TEST_F(BulletTest, DamagesOnlyPartsWithItsTagAtTheNearestPointOfTheirCollider)
{
    partsAttributes.UseSelfCollider = true;
    Initialize();
    // Retagged after Initialize, which hands out the tag from partsAttributes and would overwrite
    // an earlier change.
    parts[1]->GetGameObject()->SetTag("Other");
    Shoot(DestructibleVoxelParts::DEFAULT_TAG_NAME);
    engine::Vector3 hitPosition(-1, -1, -1);
    parts[0]->OnDamaged.Subscribe(
        [&hitPosition](DestructibleVoxelParts*, const Game::DamageData* hit) { hitPosition = hit->HitPosition; });

    Enter(parts[0]);
    Enter(parts[1]);

    EXPECT_DOUBLE_EQ(parts[0]->MaxHitPoint() - 10.0, parts[0]->HitPoint());
    // Part 0 is a unit cube at the origin. Clamping the bullet's (3, 0.2, 0) to it cuts x to 0.5
    // and leaves y at 0.2.
    EXPECT_NEAR(0.5f, hitPosition.x, 1e-5f);
    EXPECT_NEAR(0.2f, hitPosition.y, 1e-5f);
    EXPECT_DOUBLE_EQ(parts[1]->MaxHitPoint(), parts[1]->HitPoint());
}

TEST_F(BulletTest, WithTheDefaultTagItPushesOnlyDetachedRigidBodies)
{
    partsAttributes.UseSelfCollider = true;
    partsAttributes.PseudoPhysicsEnabled = false;
    Initialize();
    parts[0]->Destruct(nullptr);
    // Read after Destruct, since tearing the part off may already set it moving; the push is
    // judged against this value and not against zero.
    const engine::Vector3 before = parts[0]->Rigidbody()->Velocity();
    Shoot("Untagged");

    Enter(parts[0]);
    Enter(parts[2]);
    engine::PhysicsScene::Default().Simulate(0.02f);

    EXPECT_LT(parts[0]->Rigidbody()->Velocity().x, before.x) << "pushed away from the hit";
    EXPECT_FALSE(parts[2]->IsDestructed());
    EXPECT_DOUBLE_EQ(parts[2]->MaxHitPoint(), parts[2]->HitPoint());
}

} // namespace

/*
 * Checks colliders against the transforms, meshes and bodies they depend on, through bounds,
 * closest points, raycasts and the attached body. Where a transform or body changes after the
 * collider is made, a test runs Step on the default physics scene before reading, as the change is
 * taken up there. Settings made on the collider itself, an assigned mesh included, are read
 * without a step.
 */
#include "engine/physics/Collider.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class Colliders : public scene_test::SceneTest {
protected:
    static void Step() { PhysicsScene::Default().Simulate(kStep); }
};

} // namespace

TEST_F(Colliders, ShapesFollowCentreAndLossyScale)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalScale({2, 1, 1});
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    child->GetTransform()->SetLocalScale({1, 3, 1});
    auto* box = child->AddComponent<BoxCollider>();
    box->SetCenter({1, 0, 0});
    box->SetSize({1, 2, 1});
    // The child's lossy scale is (2, 3, 1), so the centre (1, 0, 0) lands at x = 2 and the size
    // (1, 2, 1) becomes (2, 6, 1).
    EXPECT_TRUE(Near(box->GetBounds().center, {2, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(box->GetBounds().Size(), {2, 6, 1}, 1e-4f));

    auto* sphere = GameObject::Create("Sphere", child->GetTransform())->AddComponent<SphereCollider>();
    EXPECT_TRUE(Near(sphere->GetBounds().Size(), {3, 3, 3}, 1e-4f)) << "the largest axis scales the radius";

    auto* capsule = GameObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    // Direction 2 is the z axis, so the height of 3 shows in z and the diameter of 1 in x and y.
    capsule->SetDirection(2);
    capsule->SetHeight(3);
    EXPECT_TRUE(Near(capsule->GetBounds().Size(), {1, 1, 3}, 1e-4f));

    parent->GetTransform()->SetLocalScale({1, 1, 1});
    Step();
    EXPECT_TRUE(Near(box->GetBounds().Size(), {1, 6, 1}, 1e-4f)) << "a scale change is seen by the next step";
}

TEST_F(Colliders, ClosestPointIsOnTheSurfaceOrThePointInside)
{
    GameObject* object = GameObject::Create("Box");
    object->GetTransform()->SetPosition({1, 0, 0});
    auto* box = object->AddComponent<BoxCollider>();
    // The box spans x from 0.5 to 1.5: a point at 4 is brought to the face at 1.5, one at 1.1
    // comes back unchanged.
    EXPECT_TRUE(Near(box->ClosestPoint({4, 0.2f, 0}), {1.5f, 0.2f, 0}, 1e-3f));
    EXPECT_TRUE(Near(box->ClosestPoint({1.1f, 0.2f, 0}), {1.1f, 0.2f, 0}));
    auto* sphere = GameObject::Create("Sphere")->AddComponent<SphereCollider>();
    EXPECT_TRUE(Near(sphere->ClosestPoint({0, -3, 0}), {0, -0.5f, 0}, 1e-3f));
}

TEST_F(Colliders, MeshColliderIsRebuiltWhenItsMeshIsAssigned)
{
    auto mesh = std::make_shared<Mesh>();
    // The face nearest the origin is flat at z = 4, so a ray along z hits it at distance 4.
    mesh->SetVertices({{-1, -1, 4}, {1, -1, 4}, {0, 1, 4}, {0, 0, 5}});
    auto* collider = GameObject::Create("Hull")->AddComponent<MeshCollider>();
    collider->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    mesh->SetVertices({{-1, -1, 2}, {1, -1, 2}, {0, 1, 2}, {0, 0, 5}});
    // The same mesh object is assigned again with new vertices, so the rebuild must not be skipped
    // because the pointer is unchanged.
    collider->SetSharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 0.01f);
}

TEST_F(Colliders, CollidersRideTheNearestBodyAndTurnStaticWhenItGoes)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* part = GameObject::Create("Part", root->GetTransform());
    part->GetTransform()->SetLocalPosition({0, 1, 0});
    auto* box = part->AddComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);

    // The body goes on the parent, and the box on the child must find it up the hierarchy.
    auto* body = root->AddComponent<Rigidbody>();
    Step();
    EXPECT_EQ(box->AttachedRigidbody(), body);
    EXPECT_TRUE(Near(body->CenterOfMass(), {0, 1, 0})) << "the part gives the body its mass";
    EXPECT_LT(part->GetTransform()->Position().y, 1.0f) << "falls with the body";

    // Kept from just before the body goes: three more steps must leave both the part and its
    // collider at this height.
    float y = part->GetTransform()->Position().y;
    DestroyImmediate(body);
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(part->GetTransform()->Position().y, y);
    EXPECT_NEAR(box->GetBounds().center.y, y, 1e-4f);
}

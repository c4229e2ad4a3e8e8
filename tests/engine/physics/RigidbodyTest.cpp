/*
 * Checks how Rigidbody components, their transforms and the physics scene keep in step. Tests
 * create boxed bodies, change them through the transform, the body or the global settings, advance
 * the simulation by a fixed step and compare the two sides. They also cover the order in which
 * nested bodies are written back, bodies that are switched off and on, and a scene whose physics
 * is stepped separately.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

class Rigidbodies : public scene_test::SceneTest {
protected:
    // Advances the default world alone; bodies in a scene with its own physics do not move with
    // it.
    static void Step() { PhysicsScene::Default().Simulate(kStep); }

    // The position is set in world space after parenting, so a child made at (5, 10, 0) starts
    // there wherever its parent is.
    static Rigidbody* Body(const std::string& name, const Vector3& position, Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name, parent);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<BoxCollider>();
        return object->AddComponent<Rigidbody>();
    }
};

} // namespace

TEST_F(Rigidbodies, StepsWriteDynamicPosesAndReadTeleports)
{
    Rigidbody* body = Body("Crate", {0, 10, 0});
    Transform* transform = body->GetTransform();
    Step();
    EXPECT_LT(transform->Position().y, 10.0f);
    EXPECT_FLOAT_EQ(transform->Position().y, body->Position().y);

    // A position written to the transform between steps has to be taken over by the body at the
    // next step. The tolerance of 0.05 leaves room for the small fall in that same step.
    transform->SetPosition({3, 20, 0});
    Step();
    EXPECT_NEAR(body->Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body->Position().y, 20.0f, 0.05f);

    body->SetPosition({-3, 5, 0});
    // Setting the position on the body shows in the transform at once, with no step between.
    EXPECT_TRUE(Near(transform->Position(), {-3, 5, 0}));
}

TEST_F(Rigidbodies, NestedBodiesAreWrittenParentFirst)
{
    Rigidbody* parent = Body("Parent", {0, 10, 0});
    Rigidbody* child = Body("Child", {5, 10, 0}, parent->GetTransform());
    child->SetUseGravity(false);
    // Writing the child before its parent would let the parent's later move drag it down. Five
    // steps take the parent well over 0.01 lower, far beyond the 1e-4 allowed for the child.
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_LT(parent->Position().y, 9.99f);
    EXPECT_TRUE(Near(child->GetTransform()->Position(), {5, 10, 0}, 1e-4f))
        << "the floating child stays put although its parent falls";
}

TEST_F(Rigidbodies, BodiesReparentedBetweenStepsAreStillWrittenParentFirst)
{
    // Made child first, so only the new shape of the tree puts the parent ahead.
    Rigidbody* child = Body("Child", {5, 10, 0});
    Rigidbody* parent = Body("Parent", {0, 10, 0});
    child->SetUseGravity(false);
    Step();
    // The child keeps its world position on reparenting, so it is still expected at (5, 10, 0)
    // although it now hangs below a falling parent.
    child->GetTransform()->SetParent(parent->GetTransform(), true);
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_LT(parent->Position().y, 9.99f);
    EXPECT_TRUE(Near(child->GetTransform()->Position(), {5, 10, 0}, 1e-4f))
        << "the floating child stays put although its new parent falls";
}

TEST_F(Rigidbodies, KinematicMoveReachesItsTargetAndUpdatesTheTransform)
{
    Rigidbody* body = Body("Platform", Vector3::zero);
    body->SetIsKinematic(true);
    // Both calls set targets that the next step carries out together, so a single step must reach
    // the position and the rotation.
    body->MovePosition({0, 1, 0});
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    Step();
    EXPECT_TRUE(Near(body->GetTransform()->Position(), {0, 1, 0}));
    EXPECT_TRUE(body->GetTransform()->Rotation() == Quaternion::Euler(0, 90, 0));
}

TEST_F(Rigidbodies, GravityComesFromThePhysicsSettings)
{
    Physics::SetGravity({0, -19.62f, 0});
    Rigidbody* body = Body("Crate", {0, 10, 0});
    Step();
    // Gravity is a global setting, so it is put back before the check. From rest, one step gives
    // -19.62 * 0.02 = -0.3924.
    Physics::SetGravity({0, -9.81f, 0});
    EXPECT_NEAR(body->Velocity().y, -19.62f * kStep, 1e-4f);
}

TEST_F(Rigidbodies, AutomaticSimulationStepsOnlyWhileOn)
{
    Rigidbody* body = Body("Crate", {0, 10, 0});
    // With automatic simulation off the step must leave the height at exactly 10. The test ends
    // with it switched on again, as the setting is global.
    Physics::SetAutoSimulation(false);
    Physics::AutoSimulationStep(kStep);
    EXPECT_FLOAT_EQ(body->Position().y, 10.0f);
    Physics::SetAutoSimulation(true);
    Physics::AutoSimulationStep(kStep);
    EXPECT_LT(body->Position().y, 10.0f);
}

TEST_F(Rigidbodies, DeactivatedBodiesLeaveTheSimulationAndKeepTheirSettings)
{
    Rigidbody* body = Body("Crate", {0, 10, 0});
    body->SetMass(3);
    body->SetUseGravity(false);
    body->GetGameObject()->SetActive(false);
    // An inactive object has no body in the world, so mass and gravity use must be kept by the
    // component and applied again on activation.
    EXPECT_EQ(body->Physical(), nullptr);
    body->GetGameObject()->SetActive(true);
    ASSERT_NE(body->Physical(), nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
    Step();
    EXPECT_FLOAT_EQ(body->Position().y, 10.0f);
}

TEST_F(Rigidbodies, SceneWithItsOwnPhysicsStepsApart)
{
    Scene* scene = SceneManager::CreateScene("Arena");
    PhysicsScene& own = PhysicsScene::CreateFor(*scene);
    // New objects go into the active scene, so Arena is made active just for creating the crate
    // and scene 0 is restored right after.
    SceneManager::SetActiveScene(scene);
    Rigidbody* body = Body("Crate", {0, 10, 0});
    SceneManager::SetActiveScene(SceneManager::GetSceneAt(0));
    PhysicsScene::Default().Simulate(kStep);
    EXPECT_FLOAT_EQ(body->Position().y, 10.0f);
    own.Simulate(kStep);
    EXPECT_LT(body->Position().y, 10.0f);
    EXPECT_EQ(&PhysicsScene::For(scene), &own);
    // The crate is destroyed before the world it lives in is released. From then on the scene
    // falls back to the default world.
    DestroyImmediate(body->GetGameObject());
    PhysicsScene::ReleaseFor(*scene);
    EXPECT_EQ(&PhysicsScene::For(scene), &PhysicsScene::Default());
}

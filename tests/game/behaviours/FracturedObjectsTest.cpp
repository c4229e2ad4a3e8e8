/*
 * Tests how a broken object's pieces are collected, moved under a shared physics root, pushed
 * apart and finally shrunk away. Initialize builds the list of bodies from a root object, and
 * Explosion then works on that list, so the tests call them in that order. The physics root is
 * found through the service locator, and with none registered the pieces keep their parent. Most
 * tests step the physics scene directly or not at all; the last one runs a frame loop, because
 * that fracture drives itself over time.
 */
#include "game/behaviours/FracturedObjectsController.h"

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/FracturedObjectController3D.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LogCapture.h"
#include "game/utilities/ServiceLocator.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;
using Game::FracturedObjectsController;

namespace {

class FracturedObjectsTest : public scene_test::SceneTest {
protected:
    // A piece with a box collider and a weightless body, at a local offset under parent.
    static Rigidbody* Piece(const std::string& name, Transform* parent, const Vector3& at)
    {
        GameObject* piece = GameObject::Create(name, parent);
        piece->GetTransform()->SetLocalPosition(at);
        piece->AddComponent<engine::BoxCollider>();
        auto* body = piece->AddComponent<Rigidbody>();
        // Without gravity, the speed and distance measured later come from the explosion and not
        // from falling.
        body->SetUseGravity(false);
        return body;
    }

    // A turned, moved object of two pieces either side of its centre.
    GameObject* Broken()
    {
        GameObject* object = GameObject::Create("Vase");
        object->GetTransform()->SetPosition({5, 1, 0});
        // The quarter turn about y lays the local x offsets along world z, so the pieces sit at x
        // = 5, y = 1 and z = 0.5 or -0.5. The explosions at (5, 1, 0) start midway between them
        // and push them in opposite directions.
        object->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        Piece("Left", object->GetTransform(), {-0.5f, 0, 0});
        Piece("Right", object->GetTransform(), {0.5f, 0, 0});
        return object;
    }

    static void Simulate(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            engine::PhysicsScene::Default().Simulate(0.02f);
        }
    }
};

TEST_F(FracturedObjectsTest, InitializeReplacesTheListWithTheSecondObjectsBodies)
{
    FracturedObjectsController controller;
    controller.Initialize(Broken(), false);
    GameObject* other = GameObject::Create("Other");
    Rigidbody* only = Piece("Only", other->GetTransform(), Vector3::zero);
    // The vase and its two bodies still exist, so a list that was added to instead of replaced
    // would hold three.
    controller.Initialize(other, false);
    ASSERT_EQ(1u, controller.Rigidbodies().size());
    EXPECT_EQ(only, controller.Rigidbodies()[0].Get());
}

TEST_F(FracturedObjectsTest, CollectsActiveDescendantsDepthFirstOrAddsBodiesToDirectChildrenOnly)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->GetTransform());
    GameObject* grandchild = GameObject::Create("A1", a->GetTransform());
    GameObject* b = GameObject::Create("B", root->GetTransform());
    GameObject* hidden = GameObject::Create("Hidden", root->GetTransform());
    FracturedObjectsController controller;

    // With true, A, B and the still active Hidden each receive a body, which makes three; A1 is a
    // level deeper and gets none.
    controller.Initialize(root, true);
    ASSERT_EQ(3u, controller.Rigidbodies().size());
    EXPECT_EQ(a, controller.Rigidbodies()[0]->GetGameObject());
    EXPECT_EQ(b, controller.Rigidbodies()[1]->GetGameObject());
    EXPECT_EQ(nullptr, grandchild->GetComponent<Rigidbody>());

    // A, B and Hidden keep the bodies from the first call, and A1 now has its own. Switching
    // Hidden off leaves A, A1 and B, in that order because a child's subtree comes before its next
    // sibling.
    grandchild->AddComponent<Rigidbody>();
    hidden->SetActive(false);
    controller.Initialize(root, false);
    ASSERT_EQ(3u, controller.Rigidbodies().size());
    EXPECT_EQ(a, controller.Rigidbodies()[0]->GetGameObject());
    EXPECT_EQ(grandchild, controller.Rigidbodies()[1]->GetGameObject());
    EXPECT_EQ(b, controller.Rigidbodies()[2]->GetGameObject());
}

TEST_F(FracturedObjectsTest, PiecesMoveUnderThePhysicsRootKeepingTheirPosesAndFlyApart)
{
    auto* registry = GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
    // Cleared before and after use, so registrations do not carry over between tests.
    registry->Clear();
    auto* physicsRoot = GameObject::Create("Level")->AddComponent<Game::PhysicsRoot>();
    // Away from the origin on purpose: a move that kept local instead of world positions would
    // shift the pieces by this offset and fail the pose checks below.
    physicsRoot->GetTransform()->SetPosition({0, -3, 2});
    registry->Register<Game::PhysicsRoot>(physicsRoot, true);

    GameObject* vase = Broken();
    FracturedObjectsController controller;
    controller.Initialize(vase, false);
    const Vector3 left = controller.Rigidbodies()[0]->GetTransform()->Position();
    const Vector3 right = controller.Rigidbodies()[1]->GetTransform()->Position();
    const engine::Quaternion turned = controller.Rigidbodies()[0]->GetTransform()->Rotation();

    controller.Explosion(5, {5, 1, 0}, 10, engine::ForceMode::Impulse, true);
    for (const engine::Ref<Rigidbody>& body : controller.Rigidbodies()) {
        EXPECT_EQ(physicsRoot->GetTransform(), body->GetTransform()->Parent());
    }
    // No physics step has run since the explosion, so a difference here could only come from the
    // change of parent.
    EXPECT_TRUE(Near(controller.Rigidbodies()[0]->GetTransform()->Position(), left, 1e-5f));
    EXPECT_TRUE(Near(controller.Rigidbodies()[1]->GetTransform()->Position(), right, 1e-5f));
    EXPECT_EQ(turned, controller.Rigidbodies()[0]->GetTransform()->Rotation());

    Simulate(10);
    const float before = Vector3::Distance(left, right);
    const Vector3 leftNow = controller.Rigidbodies()[0]->GetTransform()->Position();
    const Vector3 rightNow = controller.Rigidbodies()[1]->GetTransform()->Position();
    // The pieces start 1 apart, so after ten steps, 0.2 s, they must be more than 1.5 apart.
    EXPECT_GT(Vector3::Distance(leftNow, rightNow), before + 0.5f);
    registry->Clear();
}

TEST_F(FracturedObjectsTest, WithoutAPhysicsRootPiecesStayInPlaceAndStillGetTheForce)
{
    GameObject* vase = Broken();
    FracturedObjectsController controller;
    controller.Initialize(vase, false);
    controller.Explosion(5, {5, 1, 0}, 10, engine::ForceMode::Impulse, true);
    for (const engine::Ref<Rigidbody>& body : controller.Rigidbodies()) {
        EXPECT_EQ(vase->GetTransform(), body->GetTransform()->Parent());
        EXPECT_GT(body->Velocity().Magnitude(), 0.1f);
    }
}

TEST_F(FracturedObjectsTest, NoRootLogsAnErrorAndCollectsNothing)
{
    FracturedObjectsController controller;
    controller.Initialize(Broken(), false);
    // Capture starts after the first Initialize, so the single message counted below belongs to
    // the call with no root.
    LogCapture log;
    controller.Initialize(nullptr, true);
    EXPECT_TRUE(controller.Rigidbodies().empty());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ(engine::LogType::Error, log.messages[0].type);
    // Exploding an empty list has no result to compare; the call just has to return normally.
    controller.Explosion(5, Vector3::zero, 10, engine::ForceMode::Impulse, true);
}

TEST_F(FracturedObjectsTest, SelfDrivenPiecesShrinkAndTheObjectIsDestroyedAfterItsDelay)
{
    GameObject* vase = Broken();
    vase->SetActive(false);
    auto* fracture = vase->AddComponent<Utilities::FracturedObjectController3D>();
    engine::FieldList(*fracture).Get<engine::AnimationCurve>("_scaleAnimationCurve") =
        engine::AnimationCurve::Linear(0, 0, 1, 1);
    vase->SetActive(true);
    // Tells whether the vase still exists after its destruction, when the raw pointer may no
    // longer be used.
    engine::Ref<GameObject> alive(vase);
    fracture->Initialize();
    fracture->Fracture();

    engine::FrameLoop loop;
    constexpr double kFrame = 0.05;
    Transform* left = vase->GetTransform()->GetChild(0);
    for (int frame = 1; frame <= 10; ++frame) {
        loop.RunFrame(kFrame, kFrame * frame);
    }
    // Halfway: half the size, still there.
    EXPECT_NEAR(0.5f, left->LocalScale().x, 0.06f);
    EXPECT_TRUE(alive.IsAlive());
    // left belongs to the vase, so alive is checked before each read of its scale. Frame 22 ends
    // at 1.1 s, which leaves a little room after the shrinking for the object to be destroyed.
    for (int frame = 11; frame <= 22 && alive.IsAlive(); ++frame) {
        EXPECT_LE(left->LocalScale().x, 0.5f);
        loop.RunFrame(kFrame, kFrame * frame);
    }
    EXPECT_FALSE(alive.IsAlive());
}

} // namespace

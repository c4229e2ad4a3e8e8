/*
 * Checks the force computed by the PID classes, first by calling ManualFixedUpdate by hand and
 * then through a frame loop in which a body follows a moving goal. Computing a force and moving a
 * body are separate steps: the body's velocity changes when the physics scene is simulated. The
 * controller and the updater carry the integral and previous error from one step to the next, so
 * the order and number of calls decide the expected values.
 */
#include "game/behaviours/PID/PIDController.h"

#include <gtest/gtest.h>

#include "game/behaviours/LineView.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/PID/PIDControllerWithLineMover.h"
#include "game/behaviours/PID/PIDUpdater.h"
#include "game/utilities/LogCapture.h"

using engine::GameObject;
using engine::Vector3;
using PIDUtilities::PIDController;

namespace {

// Without gravity and without a Simulate call a ball stays put, so the error is the same from one
// manual step to the next unless the goal or an axis switch changes.
class PIDTest : public scene_test::SceneTest {
protected:
    // A free ball without gravity at the origin.
    static engine::Rigidbody* Ball(const std::string& name = "Ball")
    {
        GameObject* ball = GameObject::Create(name);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        auto* body = ball->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }

    // Puts the controller on the body's own object and sets the goal one unit above the origin,
    // which gives an error of 1 on y and 0 on the other axes.
    PIDController* Controller(engine::Rigidbody* body)
    {
        auto* controller = body->GetGameObject()->AddComponent<PIDController>();
        controller->SetRigidbody(body);
        controller->SetGoalPosition(0, 1, 0);
        controller->SetUpdateEnabled(true);
        return controller;
    }
};

} // namespace

TEST_F(PIDTest, FirstStepKicksByTheDerivative)
{
    PIDController* controller = Controller(Ball());
    controller->ManualFixedUpdate();
    EXPECT_TRUE(Near(controller->CurrentForce(), {0, 110.01f, 0}, 1e-3f));
    EXPECT_EQ(Vector3(0, 1, 0), controller->GoalPosition());
}

TEST_F(PIDTest, ClearedAxisFreezesItsIntegral)
{
    engine::Rigidbody* body = Ball();
    PIDController* controller = Controller(body);
    controller->ManualFixedUpdate();
    // A cleared axis counts as having no error. The change from 1 to 0 gives one derivative kick
    // of -100 on the next step, and the integral reaches 0.02.
    engine::FieldList(*controller).Get<bool>("_updateY") = false;
    controller->ManualFixedUpdate();
    // The integral grows by half the previous error times dt once, then the force is its ki share.
    const float integral = 0.01f + 0.5f * 0.02f;
    EXPECT_NEAR(integral - 2.0f * 1.0f / 0.02f, controller->CurrentForce().y, 1e-3f);
    // The distant goal must have no effect while the axis is cleared. With both the old and new
    // error at 0, only the integral's 0.02 is left in the force.
    controller->SetGoalPosition(0, 50, 0);
    controller->ManualFixedUpdate();
    EXPECT_NEAR(integral, controller->CurrentForce().y, 1e-5f);
}

TEST_F(PIDTest, DisabledMissingOrDestroyedBodyChangesNothing)
{
    engine::Rigidbody* body = Ball();
    PIDController* controller = Controller(body);
    controller->ManualFixedUpdate();
    const Vector3 force = controller->CurrentForce();
    // Moves the goal far away, so that a step that did run would change the force and fail the
    // comparisons below.
    controller->SetGoalPosition(5, 5, 5);

    controller->SetUpdateEnabled(false);
    controller->ManualFixedUpdate();
    EXPECT_EQ(force, controller->CurrentForce());
    controller->SetUpdateEnabled(true);
    controller->SetRigidbody(nullptr);
    controller->ManualFixedUpdate();
    EXPECT_EQ(force, controller->CurrentForce());

    // This controller sits on another ball, so it outlives the body it points to. It has not taken
    // a step yet, and its force must therefore still be zero.
    PIDController* orphan = Controller(Ball("Other"));
    orphan->SetRigidbody(body);
    engine::DestroyImmediate(body);
    orphan->ManualFixedUpdate();
    EXPECT_EQ(Vector3::zero, orphan->CurrentForce());
}

TEST_F(PIDTest, AppliesTheForceOnlyWhenSwitchedOn)
{
    for (const bool apply : {false, true}) {
        engine::Rigidbody* body = Ball(apply ? "Applied" : "Kept");
        PIDController* controller = Controller(body);
        engine::FieldList(*controller).Get<bool>("_applyForceEnabled") = apply;
        // The force is computed in both modes; the flag decides whether the body receives it.
        controller->ManualFixedUpdate();
        engine::PhysicsScene::Default().Simulate(0.02f);
        EXPECT_NE(Vector3::zero, controller->CurrentForce());
        // A 1 kg body pushed by 110 N for one step moves up at 2.2 m/s.
        EXPECT_NEAR(apply ? 2.2f : 0.0f, body->Velocity().y, 1e-3f) << (apply ? "applied" : "kept");
        // Removes the ball before the next pass, which creates another collider at the same origin
        // and would otherwise overlap this one.
        engine::DestroyImmediate(body->GetGameObject());
    }
}

TEST_F(PIDTest, BareUpdaterAppliesOnlyToAGivenBody)
{
    engine::Rigidbody* body = Ball();
    PIDUtilities::PIDUpdater updater;
    // Passing no body still computes the force and updates the stored error, but the simulation
    // that follows finds nothing to move.
    updater.ManualFixedUpdate(Vector3::zero, {1, 0, 0}, 10, 1, 2, nullptr);
    EXPECT_TRUE(Near(updater.CurrentForce(), {110.01f, 0, 0}, 1e-3f));
    engine::PhysicsScene::Default().Simulate(0.02f);
    EXPECT_EQ(Vector3::zero, body->Velocity());
    // The error is unchanged since the first call, so the derivative adds nothing and the force
    // falls from 110 to about 10. The check therefore asks just for movement in the right
    // direction.
    updater.ManualFixedUpdate(Vector3::zero, {1, 0, 0}, 10, 1, 2, body);
    engine::PhysicsScene::Default().Simulate(0.02f);
    EXPECT_GT(body->Velocity().x, 0.0f);
}

TEST_F(PIDTest, LineFollowerPushesItsBodyAlongTheLineAndIsInertWithoutOne)
{
    LogCapture log;
    engine::FrameLoop loop;
    // Steps physics from the loop's simulation hook, so the force set by the follower acts on the
    // body within the frame loop.
    loop.SimulationHook().Subscribe([](float step) { engine::PhysicsScene::Default().Simulate(step); });
    behaviours_test::LineView view(false);
    auto* mover = view.root->AddComponent<Game::LineMover>();
    mover->SetLineRendererController(view.controller);
    engine::FieldList(*mover).Get<engine::AnimationCurve>("_gainDeltaMoveDistanceCurve") =
        engine::AnimationCurve::Constant(0, 1, 1);
    mover->Initialize();
    view.controller->SetPositions(std::vector<Vector3>{{0, 0, 0}, {0.2f, 0, 0}});

    engine::Rigidbody* body = Ball();
    // Keeps the object inactive until both references are set, because Awake checks them and the
    // follower starts the mover on creation.
    body->GetGameObject()->SetActive(false);
    auto* follower = body->GetGameObject()->AddComponent<PIDUtilities::PIDControllerWithLineMover>();
    engine::FieldList fields(*follower);
    fields.Get<engine::Ref<engine::Rigidbody>>("_rigidbody") = body;
    fields.Get<engine::Ref<Game::LineMover>>("_lineMover") = mover;
    body->GetGameObject()->SetActive(true);
    EXPECT_TRUE(mover->IsMoving()) << "started when created";

    GameObject* inert = GameObject::Create("Inert");
    // Added to an active object with no references set, so Awake reports the missing body at once.
    inert->AddComponent<PIDUtilities::PIDControllerWithLineMover>();
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[PIDControllerWithLineMover.Awake] Inert: _rigidbody is not set", log.messages[0].text);

    for (int frame = 1; frame <= 100; ++frame) {
        loop.RunFrame(0.02, 0.02 * frame);
    }
    EXPECT_TRUE(mover->IsArrived());
    EXPECT_EQ(Vector3(0.2f, 0, 0), follower->GoalPosition());
    EXPECT_GT(body->Position().x, 0.1f);
    // The inert follower lived through the 100 frames as well and must not have logged again.
    EXPECT_EQ(1u, log.messages.size());
}

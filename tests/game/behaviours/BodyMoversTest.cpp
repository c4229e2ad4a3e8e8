/*
 * Checks four components that move or turn a body, by comparing the poses and velocities they
 * produce with values worked out by hand. Make builds each one on an inactive object, so its
 * fields are in place before activation wakes it, and Step advances the frame loop by one fixed
 * step where physics is needed. Directions are compared instead of raw quaternions, because q and
 * -q describe the same rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/AutoRotation.h"
#include "game/behaviours/CharacterMovement.h"
#include "game/behaviours/CharactorMovement.h"
#include "game/behaviours/RandomRotationAwaken.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Gravity is off for each body made here, so motion seen in a test comes from the component.
class BodyMoversTest : public scene_test::SceneTest {
protected:
    // An inactive object with a weightless body and the component, fields set by `setup`, then
    // activated.
    template <class T, class Setup>
    T* Make(const Setup& setup)
    {
        GameObject* object = GameObject::Create("Mover");
        // Deactivated before the components are added; otherwise they would wake with default
        // fields and `setup` would come too late.
        object->SetActive(false);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        T* component = object->AddComponent<T>();
        engine::FieldList fields(*component);
        setup(fields, body);
        object->SetActive(true);
        return component;
    }

    // One frame of exactly one physics step.
    void Step()
    {
        // Incremented first, so the first frame ends at one step and not at zero. Multiplying by
        // the count also avoids the rounding drift of a running sum.
        ++frame_;
        const double step = engine::Time::FixedStep();
        loop_.RunFrame(step, step * frame_);
    }

    engine::FrameLoop loop_;

private:
    // Kept across calls to Step, so that the loop's time only moves forward within a test.
    int frame_ = 0;
};

TEST_F(BodyMoversTest, ChaserMoveAimsAtTheHeadingOfItsDirection)
{
    // The two speeds differ to show which one applies: facing +X moves by 2, facing +Z or -Z by 3.
    auto* mover = Make<Game::CharactorMovement>([](engine::FieldList& f, engine::Rigidbody* body) {
        f.Get<engine::Ref<engine::Rigidbody>>("_rigidbody") = body;
        f.Get<float>("_movePositionSpeedX") = 2;
        f.Get<float>("_movePositionSpeedZ") = 3;
    });
    // Headings are degrees about the up axis, starting at +Z: +X is 90 and -Z is 180. The body
    // stays at the origin because no step is run, so each target equals direction times speed.
    const struct {
        Vector3 forward;
        float heading;
        Vector3 target;
    } cases[] = {{{0, 0, 1}, 0, {0, 0, 3}}, {{1, 0, 0}, 90, {2, 0, 0}}, {{0, 0, -1}, 180, {0, 0, -3}}};
    for (const auto& c : cases) {
        mover->Move(c.forward);
        EXPECT_TRUE(Near(mover->TargetRotation() * Vector3::forward,
                         Quaternion::Euler(0, c.heading, 0) * Vector3::forward, 1e-5f))
            << c.heading;
        EXPECT_TRUE(Near(mover->TargetPosition(), c.target, 1e-5f)) << c.heading;
    }
}

TEST_F(BodyMoversTest, AutoRotationTurnsAQuarterAboutItsOwnUpEachPhysicsStep)
{
    auto* rotation = Make<Game::AutoRotation>([](engine::FieldList& f, engine::Rigidbody*) {
        f.Get<Vector3>("_deltaRotationDegree") = {0, 90, 0};
    });
    engine::Rigidbody* body = rotation->GetComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces, which leaves the component as the only source of
    // rotation.
    body->SetIsKinematic(true);
    engine::Transform* transform = rotation->GetTransform();
    // Pitching by 90 degrees separates the object's own up from the world's. Without it, a turn
    // about either axis would look the same.
    const Quaternion pitched = Quaternion::Euler(90, 0, 0);
    transform->SetLocalRotation(pitched);
    Quaternion expected = pitched;
    for (int step = 0; step < 3; ++step) {
        Step();
        // Multiplying on the right applies the quarter turn in the object's own frame; on the left
        // it would turn about world up.
        expected = expected * Quaternion::Euler(0, 90, 0);
        EXPECT_TRUE(Near(transform->LocalRotation() * Vector3::forward, expected * Vector3::forward, 1e-4f));
        // Forward alone would miss a roll around it, so up is checked too.
        EXPECT_TRUE(Near(transform->LocalRotation() * Vector3::up, expected * Vector3::up, 1e-4f));
    }
}

TEST_F(BodyMoversTest, RandomRotationKeepsConstrainedAxesAndDrawsTheOthers)
{
    // A constrained axis takes the mover's own angle, here 10, 20 and 30, and ignores the range. A
    // free axis is drawn from the range.
    const struct {
        bool constrained;
        Vector3 euler;
    } cases[] = {{true, {10, 20, 30}}, {false, {45, 45, 45}}};
    for (const auto& c : cases) {
        GameObject* target = GameObject::Create("Target");
        Make<Game::RandomRotationAwaken>([&](engine::FieldList& f, engine::Rigidbody* body) {
            body->GetTransform()->SetRotation(Quaternion::Euler(10, 20, 30));
            f.Get<engine::Ref<engine::Transform>>("_targetTransform") = target->GetTransform();
            for (const char* axis : {"X", "Y", "Z"}) {
                f.Get<bool>(std::string("_constraint") + axis) = c.constrained;
                // Equal minimum and maximum leave one possible draw, 45, which makes the random
                // case repeatable.
                f.Get<float>(std::string("_rangeMin") + axis + "Degree") = 45;
                f.Get<float>(std::string("_rangeMax") + axis + "Degree") = 45;
            }
        });
        // No Step is needed: the target is already turned when Make returns, since activation does
        // the work.
        const Quaternion expected = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(target->GetTransform()->Rotation() * Vector3::forward, expected * Vector3::forward, 1e-4f));
        EXPECT_TRUE(Near(target->GetTransform()->Rotation() * Vector3::up, expected * Vector3::up, 1e-4f));
    }
}

TEST_F(BodyMoversTest, VelocityMoverKeepsPushingAlongItsFacingAfterStop)
{
    auto* mover = Make<Game::CharacterMovement>([](engine::FieldList& f, engine::Rigidbody* body) {
        f.Get<engine::Ref<engine::Rigidbody>>("_rigidbody") = body;
        f.Get<float>("_movePositionSpeedX") = 2;
        f.Get<float>("_movePositionSpeedZ") = 2;
    });
    mover->MoveTo({1, 0, 0});
    // Stop clears the moving flag but not the facing, so the next step still sets a velocity of 2
    // along +X.
    mover->Stop();
    Step();
    EXPECT_FALSE(mover->IsMove());
    EXPECT_TRUE(Near(mover->Rigidbody()->Velocity(), {2, 0, 0}, 1e-4f));
}

} // namespace

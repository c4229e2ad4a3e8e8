/*
 * Runs level props through real physics frames and checks their effect on bodies and objects. The
 * first tests put a prop on a trigger volume, drop weightless balls inside it, and read either the
 * resulting velocity or whether the ball was switched off. The later ones need no contact: they
 * count frames to check a timed on/off cycle and a steady rotation. Timing matters throughout,
 * since a force is recovered from the velocity gained in one step and the cycle is sampled at
 * fixed frame numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/FrameStepping.h"
#include "game/fighters/BlackHoleAbsorb.h"
#include "game/fighters/BlackHoleGravity.h"
#include "game/fighters/GimmickEnableDisable.h"
#include "game/fighters/GimmickRotation.h"
#include "game/fighters/WaterfallForce.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Props in the engine's own stepping: frames of one 0.02 s physics step with the simulation.
class LevelPropsTest : public behaviours_test::FrameStepping {
protected:
    // The physics step has to be subscribed before the first frame, or frames would pass without
    // simulation and no trigger contact would arise. One frame has already run when a test body
    // begins.
    LevelPropsTest()
    {
        loop_.SimulationHook().Subscribe(&engine::Physics::AutoSimulationStep);
        RunFrame();
    }

    // A weightless unit-mass ball at position; its collider on a child when asked.
    static Rigidbody* Ball(const Vector3& position, bool colliderOnChild = false)
    {
        GameObject* object = GameObject::Create("Ball");
        object->GetTransform()->SetPosition(position);
        auto* body = object->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        GameObject* shape = colliderOnChild ? GameObject::Create("Shape", object->GetTransform()) : object;
        shape->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        return body;
    }

    // The prop goes on the trigger's own object. The caller sizes the collider first and gets the
    // prop back for further setup.
    template <class Prop>
    static Prop* Volume(engine::Collider* trigger)
    {
        trigger->SetIsTrigger(true);
        return trigger->GetGameObject()->AddComponent<Prop>();
    }

    // The continuous force on the body in the step after its first stay in the volume.
    Vector3 ForceAfterTwoStays(const Rigidbody& body)
    {
        RunFrames(3);
        // For a unit mass starting at rest, one step of force F leaves a velocity of F * dt, so
        // dividing by dt gives F back. For example, a pull of 10 over 0.02 s leaves 0.2. This
        // holds for exactly one pushed step, so running more frames would inflate the result.
        return body.Velocity() / static_cast<float>(kFrame);
    }
};

TEST_F(LevelPropsTest, ABlackHolePullsHardestNearItsCentreAndNotAtAll)
{
    auto* sphere = GameObject::Create("Hole")->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(10.0f);
    Volume<BlackHoleGravity>(sphere);
    struct Case {
        Vector3 at;
        float pull;
    };
    for (const Case c : {Case{{0.5f, 0, 0}, 9.93f}, Case{{0, 9.9f, 0}, 1.0f}, Case{{0, 0, 0}, 0.0f}}) {
        Rigidbody* ball = Ball(c.at);
        const Vector3 force = ForceAfterTwoStays(*ball);
        EXPECT_NEAR(force.Magnitude(), c.pull, 0.05f) << c.at.x << " " << c.at.y;
        // The hole sits at the origin, so a force towards it has a negative dot product with the
        // ball's position. At the centre there is no direction to test.
        if (c.pull > 0) {
            EXPECT_LT(Vector3::Dot(force, c.at), 0.0f);
        }
        // Each case starts with a fresh ball at rest, and the previous one must be gone so that it
        // cannot touch the next.
        engine::DestroyImmediate(ball->GetGameObject());
    }
}

TEST_F(LevelPropsTest, AWaterfallPushesOnlyBodiesOnTheirOwnCollidersAlongItsAngle)
{
    auto* box = GameObject::Create("Fall")->AddComponent<engine::BoxCollider>();
    box->SetSize({10, 10, 10});
    Volume<WaterfallForce>(box);
    Rigidbody* own = Ball({1, 0, 0});
    Rigidbody* riding = Ball({-1, 0, 0}, true);
    RunFrames(3);
    const Vector3 force = own->Velocity() / static_cast<float>(kFrame);
    // 7.071 on both axes is a push of 10 at 45 degrees: 10 * 0.7071 each.
    EXPECT_NEAR(force.x, 7.071f, 0.01f);
    EXPECT_NEAR(force.y, 7.071f, 0.01f);
    EXPECT_NEAR(force.z, 0.0f, 1e-5f);
    // The second ball's collider belongs to a child object, so the body stays at rest although its
    // shape is inside the volume.
    EXPECT_EQ(riding->Velocity(), Vector3::zero);
}

TEST_F(LevelPropsTest, AnAbsorbingCoreSwitchesOffTheBodiesOfFragmentsOnly)
{
    auto* core = GameObject::Create("Core")->AddComponent<engine::SphereCollider>();
    core->SetRadius(5.0f);
    auto* absorb = Volume<BlackHoleAbsorb>(core);
    GameObject* fragments = GameObject::Create("Fragments");
    Rigidbody* fragment = Ball({1, 0, 0});
    fragment->GetTransform()->SetParent(fragments->GetTransform());
    Rigidbody* stranger = Ball({-1, 0, 0});
    // The empty first entry checks that a missing parent is passed over and the search goes on to
    // the next one.
    absorb->fragmentParents = {engine::Ref<GameObject>(), fragments};
    RunFrames(2);
    EXPECT_FALSE(fragment->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(stranger->GetGameObject()->ActiveSelf());
}

TEST_F(LevelPropsTest, AnEnableDisableCycleIsOnFromTheStartThenOffAndOnEveryFiveSeconds)
{
    GameObject* target = GameObject::Create("Door");
    auto* cycler = GameObject::Create("Cycler")->AddComponent<GimmickEnableDisable>();
    GimmickEnableDisable::ControlledGameObject entry;
    entry.target = target;
    // The entry asks for an inactive start, yet the first sample expects the target on: the
    // cycle's first switch comes within the first five frames.
    entry.initialActive = false;
    cycler->gameObjects = {entry};
    std::string seen;
    for (int frame = 1; frame <= 760; ++frame) {
        RunFrame();
        // Just before and just after 5, 10 and 15 s.
        if (frame % 250 == 245 || frame % 250 == 5) {
            seen += target->ActiveSelf() ? '1' : '0';
        }
    }
    EXPECT_EQ(seen, "1100110");
}

TEST_F(LevelPropsTest, ASpinnerTurnsAboutItsUnitAxisByItsSpeedInGameTime)
{
    auto* spinner = GameObject::Create("Fan")->AddComponent<GimmickRotation>();
    // An axis of length 2 shows that length does not scale the speed: 50 frames are one second and
    // turn the fan 10 degrees, not 20.
    spinner->rotationAxis = Vector3(0, 2, 0);
    auto* still = GameObject::Create("Still")->AddComponent<GimmickRotation>();
    still->rotationAxis = Vector3::zero;
    const auto facing = [](const GimmickRotation* prop) { return prop->GetTransform()->Forward(); };
    // One frame lets the new components get going before the reference direction is taken.
    RunFrame();
    const Vector3 started = facing(spinner);
    RunFrames(50);
    // Forward is perpendicular to the y axis, so the angle between the two directions equals the
    // turn itself.
    EXPECT_NEAR(Vector3::Angle(started, facing(spinner)), 10.0f, 0.01f);
    EXPECT_NEAR(facing(spinner).y, 0.0f, 1e-5f);
    engine::Time::SetTimeScale(0);
    // The reference is taken one frame after the time scale changes, so a turn still made in that
    // frame does not count against the pause.
    RunFrame();
    const Vector3 paused = facing(spinner);
    RunFrames(50);
    EXPECT_EQ(facing(spinner), paused);
    EXPECT_EQ(facing(still), Vector3::forward);
}

} // namespace

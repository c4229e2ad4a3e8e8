/*
 * Tests PhysicsBody directly on a PhysicsWorld, without game objects or scenes. A test creates a
 * body and a collider through handles, attaches one to the other, applies forces, moves or
 * settings, steps the world by 0.02 seconds and compares the velocity or pose with a value worked
 * out by hand. FreeBox supplies the usual undisturbed body. The last test plays a whole pile of
 * bodies twice to show that the simulation is repeatable.
 */
#include "engine/physics/PhysicsBody.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MathExpect.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// A 2 kg unit box floating free: no gravity, no drag.
PhysicsBody& FreeBox(PhysicsWorld& world, const Vector3& position = Vector3::zero)
{
    BodyHandle handle = world.CreateBody({position, Quaternion::identity});
    // The body belongs to the world, so the returned reference must not outlive it.
    PhysicsBody& body = *world.Body(handle);
    world.Collider(world.CreateCollider(ColliderGeometry::Box(Vector3::one), {}))->AttachToBody(handle, {});
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    return body;
}

} // namespace

TEST(PhysicsBody, EachForceModeGivesItsVelocityChangeOverOneStep)
{
    // Unit box of 2 kg: inertia 2 / 12 * (1 + 1) = 1/3 about each axis.
    struct Case {
        ForceMode mode;
        bool torque;
        float expected;
    } cases[] = {
        {ForceMode::Force, false, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, false, 10.0f * kStep},
        {ForceMode::Impulse, false, 10.0f / 2.0f},
        {ForceMode::VelocityChange, false, 10.0f},
        {ForceMode::Force, true, 10.0f * 3.0f * kStep},
        {ForceMode::Acceleration, true, 10.0f * kStep},
        {ForceMode::Impulse, true, 10.0f * 3.0f},
        {ForceMode::VelocityChange, true, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << (c.torque ? " torque" : " force"));
        // A fresh world per case keeps velocity from carrying over. Force and Impulse are divided
        // by mass or inertia, and Force and Acceleration are scaled by the step: a force of 10
        // gives 10 / 2 * 0.02 = 0.1, a torque of 10 gives 10 * 3 * 0.02 = 0.6.
        PhysicsWorld world;
        PhysicsBody& body = FreeBox(world);
        if (c.torque) {
            body.AddTorque({0, 10, 0}, c.mode);
        } else {
            body.AddForce({10, 0, 0}, c.mode);
        }
        world.Step(kStep);
        Vector3 change = c.torque ? body.AngularVelocity() : body.Velocity();
        EXPECT_TRUE(Near(change, c.torque ? Vector3(0, c.expected, 0) : Vector3(c.expected, 0, 0), 1e-4f)) << change;
    }
}

TEST(PhysicsBody, ExplosionFallsOffLinearlyToItsRadius)
{
    // The body's centre sits above the blast by distance; the upwards modifier makes the push
    // point straight up even at the centre itself.
    struct Case {
        float distance;
        float radius;
        // Equal to 10 * (1 - distance / radius), held at 0 beyond the radius: 2 out of 4 gives 5.
        // A radius of 0 means no falloff, so a body 7 away still gets the full 10.
        float expected;
    } cases[] = {{0.0f, 4.0f, 10.0f}, {2.0f, 4.0f, 5.0f}, {4.0f, 4.0f, 0.0f}, {5.0f, 4.0f, 0.0f}, {7.0f, 0.0f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " radius " << c.radius);
        PhysicsWorld world;
        PhysicsBody& body = FreeBox(world, {1, 1 + c.distance, 1});
        body.AddExplosionForce(10.0f, {1, 1, 1}, c.radius, 1.0f, ForceMode::VelocityChange);
        EXPECT_TRUE(Near(body.Velocity(), {0, c.expected, 0}, 1e-5f)) << body.Velocity();
    }
}

TEST(PhysicsBody, DragScalesVelocityEachStep)
{
    PhysicsWorld world;
    PhysicsBody& body = FreeBox(world);
    body.SetDrag(2.0f);
    body.SetAngularDrag(3.0f);
    body.SetVelocity({1, 0, 0});
    body.SetAngularVelocity({0, 1, 0});
    world.Step(kStep);
    world.Step(kStep);
    // Drag divides velocity by 1 + drag * step: 1 / 1.04 is about 0.9615 after one step and 0.9246
    // after two.
    float linear = 1.0f / (1.0f + 2.0f * kStep);
    float angular = 1.0f / (1.0f + 3.0f * kStep);
    EXPECT_NEAR(body.Velocity().x, linear * linear, 1e-6f);
    EXPECT_NEAR(body.AngularVelocity().y, angular * angular, 1e-6f);
}

TEST(PhysicsBody, FrozenAxesKeepTheirPositionAndRotation)
{
    PhysicsWorld world;
    PhysicsBody& body = FreeBox(world);
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body.AddForce({5, 5, 5}, ForceMode::VelocityChange);
    body.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    world.Step(kStep);
    EXPECT_TRUE(Near(body.Velocity(), {5, 0, 5}));
    EXPECT_TRUE(Near(body.AngularVelocity(), Vector3::zero));
    EXPECT_FLOAT_EQ(body.GetPose().position.y, 0.0f);
}

TEST(PhysicsBody, KinematicMoveArrivesAtTheEndOfTheNextStepAndPushes)
{
    PhysicsWorld world;
    world.SetGravity(Vector3::zero);
    BodyHandle pusherHandle = world.CreateBody({});
    PhysicsBody& pusher = *world.Body(pusherHandle);
    pusher.SetKinematic(true);
    world.Collider(world.CreateCollider(ColliderGeometry::Box(Vector3::one), {}))->AttachToBody(pusherHandle, {});
    // Half a unit for each box leaves a gap of 0.05, which the pusher closes in its first step of
    // 0.2.
    PhysicsBody& pushed = FreeBox(world, {1.05f, 0, 0});

    pusher.MovePosition({0.2f, 0, 0});
    // MovePosition sets a goal for the next step; the pose must not change yet.
    EXPECT_TRUE(Near(pusher.GetPose().position, Vector3::zero));
    for (int i = 0; i < 3; ++i) {
        world.Step(kStep);
        pusher.MovePosition(pusher.GetPose().position + Vector3(0.2f, 0, 0));
    }
    // Three steps of 0.2 have run. The move requested in the last round is still pending and does
    // not count.
    EXPECT_TRUE(Near(pusher.GetPose().position, {0.6f, 0, 0}));
    // The pusher travels 0.2 in 0.02 seconds, or 10 units per second, and has to pass on a good
    // part of that.
    EXPECT_GT(pushed.Velocity().x, 1.0f);
}

TEST(PhysicsBody, TeleportIsSeenByTheNextStepWithoutVelocity)
{
    PhysicsWorld world;
    PhysicsBody& body = FreeBox(world);
    body.SetKinematic(true);
    // Unlike MovePosition, setting the pose is a jump. Read as motion, 5 units in one step would
    // be a velocity of 250.
    body.SetPose({{5, 0, 0}, Quaternion::identity});
    world.Step(kStep);
    EXPECT_TRUE(Near(body.GetPose().position, {5, 0, 0}));
    EXPECT_TRUE(Near(body.Velocity(), Vector3::zero));
}

TEST(PhysicsBody, CentreOfMassFollowsSolidCollidersAndKeepsThePivot)
{
    PhysicsWorld world;
    BodyHandle handle = world.CreateBody({{1, 0, 0}, Quaternion::identity});
    PhysicsBody& body = *world.Body(handle);
    world.Collider(world.CreateCollider(ColliderGeometry::Box(Vector3::one), {}))
        ->AttachToBody(handle, {{2, 0, 0}, Quaternion::identity});
    // The large trigger lies on the far side; if it counted towards the mass, it would drag the
    // centre away from x 2.
    ColliderHandle trigger = world.CreateCollider(ColliderGeometry::Box({9, 9, 9}), {});
    world.Collider(trigger)->SetTrigger(true);
    world.Collider(trigger)->AttachToBody(handle, {{-5, 0, 0}, Quaternion::identity});
    EXPECT_TRUE(Near(body.CenterOfMass(), {2, 0, 0}));
    EXPECT_TRUE(Near(body.WorldCenterOfMass(), {3, 0, 0}));
    EXPECT_TRUE(Near(body.GetPose().position, {1, 0, 0}));
    // An explicit centre replaces the computed one, and the body's position must not shift with
    // it.
    body.SetCenterOfMass({0, 1, 0});
    EXPECT_TRUE(Near(body.WorldCenterOfMass(), {1, 1, 0}));
    EXPECT_TRUE(Near(body.GetPose().position, {1, 0, 0}));
}

TEST(PhysicsBody, SleepsUntilWokenOrTouched)
{
    PhysicsWorld world;
    PhysicsBody& body = FreeBox(world);
    // Gravity is on so that an awake body would visibly move.
    body.SetUseGravity(true);
    body.Sleep();
    world.Step(kStep);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_TRUE(Near(body.GetPose().position, Vector3::zero));
    body.WakeUp();
    world.Step(kStep);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(body.GetPose().position.y, 0.0f);
}

TEST(PhysicsBody, ContinuousDetectionStopsAFastBodyAtAThinWall)
{
    for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        PhysicsWorld world;
        world.CreateCollider(ColliderGeometry::Box({0.1f, 10, 10}), {{5, 0, 0}, Quaternion::identity});
        PhysicsBody& body = FreeBox(world);
        body.SetDetectionMode(mode);
        // 500 units per second is 10 per step, so a discrete body jumps from x 0 to x 10 over a
        // wall 0.1 thick at x 5. Both modes are run to prove that the wall is missed without
        // continuous detection.
        body.SetVelocity({500, 0, 0});
        for (int i = 0; i < 5; ++i) {
            world.Step(kStep);
        }
        bool passed = body.GetPose().position.x > 5.0f;
        EXPECT_EQ(passed, mode == CollisionDetectionMode::Discrete);
    }
}

TEST(PhysicsWorld, SameScenePlayedTwiceEndsBitIdentical)
{
    // Builds the world from scratch and takes nothing from outside, so two calls can differ only
    // through the simulation itself.
    auto play = [] {
        PhysicsWorld world;
        world.SetGravity({0, -19.62f, 0});
        world.CreateCollider(ColliderGeometry::Box({20, 1, 20}), {{0, -0.5f, 0}, Quaternion::identity});
        std::vector<BodyHandle> bodies;
        for (int i = 0; i < 24; ++i) {
            BodyHandle handle = world.CreateBody(
                {{(i % 4) * 0.6f - 1.0f, 1.0f + i * 0.7f, (i % 3) * 0.5f}, Quaternion::Euler(i * 7.0f, i * 13.0f, 0)});
            // Boxes and capsules alternate, and the odd values of i still run through 0, 1 and 2
            // for i % 3.
            ColliderGeometry geometry = i % 2 == 0 ? ColliderGeometry::Box({0.5f, 0.4f, 0.6f})
                                                   : ColliderGeometry::Capsule(0.2f, 0.8f, i % 3);
            world.Collider(world.CreateCollider(geometry, {}))->AttachToBody(handle, {});
            world.Body(handle)->AddTorque({0.1f * i, 0, 0.05f}, ForceMode::Impulse);
            bodies.push_back(handle);
        }
        std::vector<float> state;
        for (int step = 0; step < 600; ++step) {
            if (step == 100) {
                world.Body(bodies[3])->AddExplosionForce(30, {0, 0, 0}, 5, 1, ForceMode::Impulse);
            }
            world.Step(kStep);
        }
        for (BodyHandle handle : bodies) {
            Pose pose = world.Body(handle)->GetPose();
            // Seven floats per body, so element 1 of the result is the first body's height.
            state.insert(state.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                                       pose.rotation.y, pose.rotation.z, pose.rotation.w});
        }
        return state;
    };
    std::vector<float> first = play();
    std::vector<float> second = play();
    ASSERT_EQ(first.size(), second.size());
    // Compares the raw bytes without tolerance, so even a difference in the last bit, or between 0
    // and -0, fails.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Two runs that both fell through the ground could also match, so the height is checked too.
    EXPECT_GT(first[1], -1.0f) << "the bodies rest on the ground";
}

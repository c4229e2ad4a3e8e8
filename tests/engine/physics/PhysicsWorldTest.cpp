/*
 * Drives PhysicsWorld directly through handles, without game objects, and checks motion and the
 * contact events that steps produce. The common pattern is to create colliders, attach some to
 * bodies, call Step and read Events before the next step. A pair is expected to report Enter once,
 * Stay for each further step in touch and Exit once, and the tests put this to work with kinematic
 * bodies, shapes replaced at run time, sleeping bodies and a second world that is destroyed
 * midway.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// Totals of the events noted over a run. firstEnter and lastExit hold the step of the latest Enter
// and Exit and stay at -1 until one is seen, so sums that use them go with a check that there was
// a single Enter or Exit.
struct Phases {
    int enters = 0;
    int stays = 0;
    int exits = 0;
    int firstEnter = -1;
    int lastExit = -1;
    bool anyTrigger = false;
};

// Adds up the events of the step just taken. It is to be called once after each Step: skipping a
// step would lose its events, and calling twice would count them double.
void Note(const PhysicsWorld& world, int step, Phases& phases)
{
    for (const ContactPairEvent& event : world.Events()) {
        phases.anyTrigger |= event.isTrigger;
        switch (event.phase) {
        case ContactPhase::Enter:
            ++phases.enters;
            phases.firstEnter = step;
            break;
        case ContactPhase::Stay:
            ++phases.stays;
            break;
        case ContactPhase::Exit:
            ++phases.exits;
            phases.lastExit = step;
            break;
        }
    }
}

} // namespace

TEST(PhysicsWorld, KinematicBodiesMeetKinematicAndStaticColliders)
{
    // The same crossing runs twice, against a collider on a kinematic body and against one with no
    // body, which is static.
    for (bool otherHasBody : {true, false}) {
        SCOPED_TRACE(otherHasBody ? "kinematic with kinematic" : "kinematic with static");
        PhysicsWorld world;
        ColliderHandle other = world.CreateCollider(ColliderGeometry::Box(Vector3::one), {});
        if (otherHasBody) {
            BodyHandle body = world.CreateBody({});
            world.Body(body)->SetKinematic(true);
            world.Collider(other)->AttachToBody(body, {});
        }
        BodyHandle moverHandle = world.CreateBody({{-3, 0, 0}, Quaternion::identity});
        PhysicsBody& mover = *world.Body(moverHandle);
        mover.SetKinematic(true);
        world.Collider(world.CreateCollider(ColliderGeometry::Box(Vector3::one), {}))->AttachToBody(moverHandle, {});
        Phases phases;
        for (int step = 0; step < 24; ++step) {
            // The mover advances 0.25 a step, from x = -3 to 3 in 24 steps. Unit boxes overlap
            // while their centres are less than 1 apart, so it enters near x = -1 and is clear
            // again after x = 1, well inside the loop.
            mover.MovePosition(mover.GetPose().position + Vector3(0.25f, 0, 0));
            world.Step(kStep);
            Note(world, step, phases);
        }
        EXPECT_EQ(phases.enters, 1);
        EXPECT_EQ(phases.exits, 1);
        // The steps strictly between Enter and Exit each give one Stay: an Enter at step 7 and an
        // Exit at step 16 would leave 8.
        EXPECT_EQ(phases.stays, phases.lastExit - phases.firstEnter - 1);
        EXPECT_FALSE(phases.anyTrigger);
    }
}

TEST(PhysicsWorld, TriggersLetBodiesThroughUntilMadeSolid)
{
    PhysicsWorld world;
    // The floor is 1 thick and centred at -0.5, which puts its top at y = 0.
    ColliderHandle floor = world.CreateCollider(ColliderGeometry::Box({10, 1, 10}), {{0, -0.5f, 0}, Quaternion::identity});
    world.Collider(floor)->SetTrigger(true);
    BodyHandle ball = world.CreateBody({{0, 0.6f, 0}, Quaternion::identity});
    world.Collider(world.CreateCollider(ColliderGeometry::Sphere(0.5f), {}))->AttachToBody(ball, {});
    for (int i = 0; i < 10; ++i) {
        world.Step(kStep);
    }
    // Resting on a solid floor, a ball of radius 0.5 would have its centre at 0.5, so a height
    // below 0.4 shows that the trigger did not hold it up.
    EXPECT_LT(world.Body(ball)->GetPose().position.y, 0.4f) << "sank into the trigger";

    // The velocity is cleared along with the pose, as the speed gained while falling through the
    // trigger would otherwise carry over into the second drop.
    world.Body(ball)->SetPose({{0, 0.6f, 0}, Quaternion::identity});
    world.Body(ball)->SetVelocity(Vector3::zero);
    world.Collider(floor)->SetTrigger(false);
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Body(ball)->GetPose().position.y, 0.5f, 0.02f) << "rests on the solid floor";
}

TEST(PhysicsWorld, DestroyingABodyLeavesItsCollidersStaticWhereTheyAre)
{
    PhysicsWorld world;
    BodyHandle body = world.CreateBody({{0, 5, 0}, Quaternion::identity});
    ColliderHandle part = world.CreateCollider(ColliderGeometry::Box(Vector3::one), {});
    world.Collider(part)->AttachToBody(body, {{1, 0, 0}, Quaternion::identity});
    // One step lets the body fall a little, so the height kept below is where the collider was
    // last carried and not the 5 it was created at.
    world.Step(kStep);
    float y = world.Collider(part)->WorldPose().position.y;
    world.DestroyBody(body);
    EXPECT_EQ(world.Body(body), nullptr);
    // A further step would move the collider if it were still carried by a falling body. It must
    // keep both its height and the x = 1 that came from its offset on the body.
    world.Step(kStep);
    EXPECT_FALSE(world.Collider(part)->AttachedBody().IsSet());
    EXPECT_FLOAT_EQ(world.Collider(part)->WorldPose().position.y, y);
    EXPECT_FLOAT_EQ(world.Collider(part)->WorldPose().position.x, 1.0f);
}

TEST(PhysicsWorld, ConvexMeshRebuiltAtRunTimeKeepsItsPairsGoing)
{
    PhysicsWorld world;
    ColliderHandle target = world.CreateCollider(ColliderGeometry::Box(Vector3::one), {{0, 0, 2}, Quaternion::identity});
    // Builds a bar 0.2 wide that runs from z = 0 to the given length, as eight corner points.
    auto stretched = [](float length) {
        return ColliderGeometry::ConvexMesh({{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {-0.1f, 0.1f, 0}, {0.1f, 0.1f, 0},
                                             {-0.1f, -0.1f, length}, {0.1f, -0.1f, length}, {-0.1f, 0.1f, length},
                                             {0.1f, 0.1f, length}});
    };
    ColliderHandle blade = world.CreateCollider(stretched(1.0f), {});
    world.Collider(blade)->SetTrigger(true);
    std::vector<ContactPhase> phases;
    // The target spans z from 1.5 to 2.5. Length 1 does not reach it and gives no event, 2 enters,
    // 2.5 and 3 stay, and going back to 1 exits: four events from five steps. Replacing the shape
    // must not end the pair, or Exit and Enter would show up in place of Stay.
    for (float length : {1.0f, 2.0f, 2.5f, 3.0f, 1.0f}) {
        world.Collider(blade)->SetGeometry(stretched(length));
        world.Step(kStep);
        for (const ContactPairEvent& event : world.Events()) {
            EXPECT_EQ(event.second, blade);
            EXPECT_EQ(event.first, target);
            phases.push_back(event.phase);
        }
    }
    EXPECT_EQ(phases, (std::vector<ContactPhase>{ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Stay,
                                                 ContactPhase::Exit}));
}

TEST(PhysicsWorld, EachWorldReportsItsOwnRestingPairsAlsoAsleepAndWhileAnotherGoes)
{
    // A box dropped on a floor in each of two worlds; the second goes while both rest.
    auto drop = [](PhysicsWorld& world) {
        world.CreateCollider(ColliderGeometry::Box({10, 1, 10}), {{0, -0.5f, 0}, Quaternion::identity});
        BodyHandle box = world.CreateBody({{0, 0.6f, 0}, Quaternion::identity});
        world.Collider(world.CreateCollider(ColliderGeometry::Box(Vector3::one), {}))->AttachToBody(box, {});
        return box;
    };
    PhysicsWorld first;
    const BodyHandle box = drop(first);
    // Held by pointer so that this world can be destroyed partway through the loop while the first
    // goes on.
    auto second = std::make_unique<PhysicsWorld>();
    drop(*second);
    Phases firstPhases;
    Phases secondPhases;
    constexpr int kSteps = 400;
    for (int step = 0; step < kSteps; ++step) {
        first.Step(kStep);
        Note(first, step, firstPhases);
        if (second != nullptr) {
            second->Step(kStep);
            Note(*second, step, secondPhases);
        }
        // At step 200 the box must already be asleep, so the second half of the run checks that a
        // sleeping pair goes on reporting Stay. The second world is dropped after its events of
        // this step have been noted.
        if (step == kSteps / 2) {
            ASSERT_TRUE(first.Body(box)->IsSleeping());
            second.reset();
        }
    }
    EXPECT_EQ(firstPhases.enters, 1);
    EXPECT_EQ(firstPhases.exits, 0);
    // The steps after the Enter up to the last, 399, each add one Stay, so an Enter at step 5
    // would give 394.
    EXPECT_EQ(firstPhases.stays, kSteps - 1 - firstPhases.firstEnter);
    EXPECT_EQ(secondPhases.enters, 1);
    EXPECT_EQ(secondPhases.exits, 0);
    ASSERT_EQ(1u, first.Events().size());
    EXPECT_EQ(ContactPhase::Stay, first.Events()[0].phase);
    EXPECT_GT(first.Events()[0].contactCount, 0u);
}

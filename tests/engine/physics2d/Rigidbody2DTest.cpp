/*
 * Checks how a body turns mass, gravity, drag and forces into motion, how it exchanges poses with
 * its transform, when a fast body is stopped by a thin wall, and that template fields arrive on
 * the components. The tests share one path: build a box, set up its body, advance the world by
 * fixed steps and read the body or transform back. Two of them are parameterised, with the case's
 * name as the suffix of the test name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Physics2DTest.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Template.h"

using engine::BoxCollider2D;
using engine::CollisionDetectionMode2D;
using engine::ForceMode2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physics2d_test::Box;
using physics2d_test::kStep;
using physics2d_test::Physics2DTest;

namespace {

// One body's settings, the push given before the step, and the velocity expected after it. The
// expected values follow from the 0.02 s step: -9.81 * 2 * 0.02 = -0.3924 for gravity, 10 / 2 *
// 0.02 = 0.1 for the force, 10 / 2 = 5 for the impulse and 1.1 / (1 + 0.02 * 5) = 1 for drag.
struct OneStepCase {
    const char* name;
    float mass;
    float gravityScale;
    float drag;
    Vector2 push;
    ForceMode2D mode;
    Vector2 velocity;
};

class OneStepTest : public Physics2DTest, public ::testing::WithParamInterface<OneStepCase> {};

} // namespace

TEST_P(OneStepTest, VelocityAfterOneStep)
{
    const OneStepCase& c = GetParam();
    auto* body = Box("Body", {0.0f, 0.0f}, {2.0f, 0.5f})->GetComponent<Rigidbody2D>();
    body->SetMass(c.mass);
    body->SetGravityScale(c.gravityScale);
    body->SetDrag(c.drag);
    // The mass must be set before the push, because an impulse is divided by the mass in force
    // when it is applied.
    body->AddForce(c.push, c.mode);
    Step(1);
    EXPECT_NEAR(c.velocity.x, body->Velocity().x, 1e-5f);
    EXPECT_NEAR(c.velocity.y, body->Velocity().y, 1e-5f);
    // The position advances by the velocity after the step, not the one before: the drag case
    // moves 1.0 * 0.02 = 0.02, where the undamped 1.1 would give 0.022.
    EXPECT_NEAR(c.velocity.x * kStep, body->GetTransform()->Position().x, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, OneStepTest,
                         ::testing::Values(
                             // Gravity scaled; the mass does not matter.
                             OneStepCase{"GravityScaled", 3.0f, 2.0f, 0.0f, {}, ForceMode2D::Force, {0.0f, -0.3924f}},
                             // F / m over the step.
                             OneStepCase{"Force", 2.0f, 0.0f, 0.0f, {10.0f, 0.0f}, ForceMode2D::Force, {0.1f, 0.0f}},
                             // I / m at once.
                             OneStepCase{
                                 "Impulse", 2.0f, 0.0f, 0.0f, {10.0f, 0.0f}, ForceMode2D::Impulse, {5.0f, 0.0f}},
                             // Damped by 1 / (1 + step * drag).
                             OneStepCase{"Drag", 1.0f, 0.0f, 5.0f, {1.1f, 0.0f}, ForceMode2D::Impulse, {1.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, BodyTakesUpAMovedTransformAndWritesBackXYAndZRotationOnly)
{
    GameObject* object = Box("Body", {1.0f, 2.0f}, {1.0f, 1.0f});
    engine::Transform* transform = object->GetTransform();
    auto* body = object->GetComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    // The transform is moved after the body was added, so the step has to start from this pose. A
    // velocity of 1 then gives x = 1 + 0.02 = 1.02, while z = 3 has no counterpart in the 2D world
    // and must come back exactly.
    transform->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    body->SetVelocity({1.0f, 0.0f});
    Step(1);
    EXPECT_NEAR(1.02f, transform->Position().x, 1e-5f);
    EXPECT_NEAR(2.0f, transform->Position().y, 1e-5f);
    EXPECT_EQ(3.0f, transform->Position().z);
    EXPECT_LT(engine::Quaternion::Angle(engine::Quaternion::Euler(0.0f, 0.0f, 30.0f), transform->Rotation()), 0.01f);

    // A second move, after the body has already been stepped, must be taken up too: -4 + 0.02 =
    // -3.98. The velocity set earlier carries on.
    transform->SetPosition({-4.0f, 5.0f, 3.0f});
    Step(1);
    EXPECT_NEAR(-3.98f, body->Position().x, 1e-5f);
    EXPECT_NEAR(5.0f, body->Position().y, 1e-5f);
}

namespace {

struct WallCase {
    const char* name;
    bool dynamicWall;
    CollisionDetectionMode2D mode;
    bool passesThrough;
};

class ThinWallTest : public Physics2DTest, public ::testing::WithParamInterface<WallCase> {};

} // namespace

// A body that moves 4 m a step at a wall 0.1 m thick: a heavy free-floating wall or a static one.
TEST_P(ThinWallTest, FastBodyPassesThroughOnlyWhereNotSwept)
{
    const WallCase& c = GetParam();
    engine::Physics2D::SetGravity({0.0f, 0.0f});
    GameObject* wall = Box("Wall", {5.0f, 0.0f}, {0.1f, 4.0f}, c.dynamicWall);
    if (c.dynamicWall) {
        // The large mass keeps a hit from carrying the wall far along with the shot.
        wall->GetComponent<Rigidbody2D>()->SetMass(1000.0f);
    }
    auto* shot = Box("Shot", {0.0f, 0.0f}, {0.2f, 0.2f})->GetComponent<Rigidbody2D>();
    shot->SetCollisionDetectionMode(c.mode);
    shot->SetVelocity({200.0f, 0.0f});
    Step(5);
    // Compared with the wall's present position, since a wall with a body can be pushed by the
    // hit.
    EXPECT_EQ(c.passesThrough, shot->Position().x > wall->GetTransform()->Position().x) << shot->Position().x;
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, ThinWallTest,
    ::testing::Values(WallCase{"DiscreteTunnelsThroughABody", true, CollisionDetectionMode2D::Discrete, true},
                      WallCase{"BulletStopsAtABody", true, CollisionDetectionMode2D::Continuous, false},
                      WallCase{"DiscreteStopsAtAStaticWall", false, CollisionDetectionMode2D::Discrete, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, TemplateFieldsReachTheBodyAndCollider)
{
    // The values differ from one another and are exactly representable as floats, so the checks
    // below can use equality.
    const auto crate = engine::Template::Read(R"({"name": "Crate", "components": [
        {"type": "engine::Rigidbody2D", "bodyType": "Kinematic", "mass": 2, "drag": 0.5, "gravityScale": 0,
         "collisionDetectionMode": "Continuous"},
        {"type": "engine::CircleCollider2D", "isTrigger": true, "offset": [1, 0], "radius": 0.25},
        {"type": "engine::BoxCollider2D", "size": [2, 3]}]})",
                                              "Crate.json", nullptr);
    GameObject* clone = engine::Instantiate(*crate);
    const auto* body = clone->GetComponent<Rigidbody2D>();
    EXPECT_EQ(RigidbodyType2D::Kinematic, body->BodyType());
    EXPECT_EQ(2.0f, body->Mass());
    EXPECT_EQ(0.5f, body->Drag());
    EXPECT_EQ(0.0f, body->GravityScale());
    EXPECT_EQ(CollisionDetectionMode2D::Continuous, body->CollisionDetectionMode());
    const auto* circle = clone->GetComponent<engine::CircleCollider2D>();
    EXPECT_TRUE(circle->IsTrigger());
    EXPECT_EQ(Vector2(1.0f, 0.0f), circle->Offset());
    EXPECT_EQ(0.25f, circle->Radius());
    EXPECT_EQ(body, circle->AttachedRigidbody());
    EXPECT_EQ(Vector2(2.0f, 3.0f), clone->GetComponent<BoxCollider2D>()->Size());
}

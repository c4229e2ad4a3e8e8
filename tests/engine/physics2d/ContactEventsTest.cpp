/*
 * Lets boxes and circles meet in 2D and checks the collision and trigger callbacks that reach the
 * objects on both sides. ContactRecorder components write callbacks to a shared journal as entries
 * like "Crate.OnCollisionEnter2D:Ground", and the tests step the world and then count or compare
 * those entries. Hooks on a recorder let a test act from inside a callback, which is how
 * destroying the other object and throwing are tried out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Physics2DTest.h"
#include "engine/core/Destroy.h"
#include "engine/core/LogCapture.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physics2d_test::Box;
using physics2d_test::ContactRecorder;
using physics2d_test::Physics2DTest;
using scene_test::SceneTest;

namespace {

// The journal entries of one object, in order.
std::vector<std::string> EntriesOf(const std::string& object)
{
    std::vector<std::string> entries;
    for (const std::string& entry : SceneTest::Journal()) {
        // The dot belongs to the prefix, so an object whose name merely begins with the same
        // letters is not matched.
        if (entry.starts_with(object + ".")) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Enter first, exit last, stays in between and nothing else.
void ExpectEnterStaysExit(const std::string& object, const std::string& kind, const std::string& other)
{
    const std::vector<std::string> entries = EntriesOf(object);
    // At least one Stay is required, and the check also guards front and back against an empty
    // list. A failure here returns from this helper alone, and the calling test goes on.
    ASSERT_GE(entries.size(), 3u) << object;
    EXPECT_EQ(object + ".On" + kind + "Enter2D:" + other, entries.front());
    EXPECT_EQ(object + ".On" + kind + "Exit2D:" + other, entries.back());
    // The bound i + 1 < size leaves out the last entry, which was checked as the Exit. An event
    // with some other object anywhere in between fails the comparison.
    for (std::size_t i = 1; i + 1 < entries.size(); ++i) {
        EXPECT_EQ(object + ".On" + kind + "Stay2D:" + other, entries[i]) << i;
    }
}

// One way for the resting crate to leave the ground. The function is a plain pointer, so the
// lambdas passed for it cannot capture anything.
struct LeaveCase {
    const char* name;
    void (*leave)(Rigidbody2D& body);
};

class FallingBoxTest : public Physics2DTest, public ::testing::WithParamInterface<LeaveCase> {};

} // namespace

TEST_P(FallingBoxTest, LandsWithOneEnterAndLeavesWithOneExit)
{
    Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f}, false);
    GameObject* crate = Box("Crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    Step(100);
    EXPECT_EQ(1, Count("Crate.OnCollisionEnter2D:Ground"));
    EXPECT_EQ(1, Count("Ground.OnCollisionEnter2D:Crate"));
    EXPECT_GT(Count("Crate.OnCollisionStay2D:Ground"), 10);
    EXPECT_EQ(0, Count("Crate.OnCollisionExit2D:Ground"));
    // The ground's top is at 0.5 and half the crate is 0.5, so the crate rests with its centre at
    // 1.
    EXPECT_NEAR(1.0f, crate->GetTransform()->Position().y, 0.02f);

    // The crate's view of the landing: the ground below it, pushing up, met at speed.
    const engine::Collision2D& landing = crate->GetComponent<ContactRecorder>()->lastCollision["OnCollisionEnter2D"];
    EXPECT_EQ(GameObject::Find("Ground")->GetComponent<BoxCollider2D>(), landing.collider.Get());
    EXPECT_EQ(crate->GetComponent<BoxCollider2D>(), landing.otherCollider.Get());
    // The ground was made without a body, so the other side of the collision has a collider but no
    // rigidbody.
    EXPECT_EQ(nullptr, landing.rigidbody.Get());
    EXPECT_EQ(crate->GetComponent<Rigidbody2D>(), landing.otherRigidbody.Get());
    // Positive y means that, seen from the falling crate, the ground comes up towards it.
    EXPECT_GT(landing.relativeVelocity.y, 2.0f);
    ASSERT_FALSE(landing.contacts.empty());
    // The normal points up, from the ground towards the crate, and the points lie near the
    // ground's top at 0.5.
    for (const engine::ContactPoint2D& contact : landing.contacts) {
        EXPECT_NEAR(1.0f, contact.normal.y, 1e-4f);
        EXPECT_NEAR(0.5f, contact.point.y, 0.05f);
    }

    GetParam().leave(*crate->GetComponent<Rigidbody2D>());
    // The crate must still be clear of the ground after these steps, since falling back would add
    // a second Enter and break the pattern of a single Exit at the end.
    Step(15);
    EXPECT_GT(crate->GetTransform()->Position().y, 1.3f);
    ExpectEnterStaysExit("Crate", "Collision", "Ground");
    ExpectEnterStaysExit("Ground", "Collision", "Crate");
}

// The last argument turns the case name into part of the test name, so case names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Physics2D, FallingBoxTest,
                         ::testing::Values(LeaveCase{"PushedUp",
                                                     [](Rigidbody2D& body) {
                                                         body.AddForce({0.0f, 8.0f}, engine::ForceMode2D::Impulse);
                                                     }},
                                           LeaveCase{"LiftedKinematically",
                                                     [](Rigidbody2D& body) {
                                                         // The body type changes while the crate is touching
                                                         // the ground. Kinematic against static must still
                                                         // end the pair with an ordinary Exit.
                                                         body.SetBodyType(RigidbodyType2D::Kinematic);
                                                         body.SetVelocity({0.0f, 3.0f});
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, TriggerCircleReportsEnterStayAndExitToBothSidesAndStopsNothing)
{
    GameObject* ring = GameObject::Create("Ring");
    auto* circle = ring->AddComponent<CircleCollider2D>();
    circle->SetIsTrigger(true);
    ring->AddComponent<ContactRecorder>();
    GameObject* ball = Box("Ball", {0.0f, 2.0f}, {0.2f, 0.2f});
    Step(100);
    // The ring is centred at the origin, so a ball below -2 has fallen right through it, and the
    // Exit has had time to arrive.
    EXPECT_LT(ball->GetTransform()->Position().y, -2.0f);
    ExpectEnterStaysExit("Ring", "Trigger", "Ball");
    ExpectEnterStaysExit("Ball", "Trigger", "Ring");
}

TEST_F(Physics2DTest, EventsReachTheBodyObjectWhenTheColliderSitsBelowIt)
{
    Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f}, false);
    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({0.0f, 2.0f, 0.0f});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<ContactRecorder>();
    // The collider is on the child and the body on its parent. Both objects hear of the contact,
    // while the ground is told the name of the collider's object, Shell, and not that of the body.
    GameObject* shell = GameObject::Create("Shell", crate->GetTransform());
    shell->AddComponent<BoxCollider2D>();
    shell->AddComponent<ContactRecorder>();
    Step(100);
    EXPECT_EQ(1, Count("Crate.OnCollisionEnter2D:Ground"));
    EXPECT_EQ(1, Count("Shell.OnCollisionEnter2D:Ground"));
    EXPECT_EQ(1, Count("Ground.OnCollisionEnter2D:Shell"));
    EXPECT_EQ(crate->GetComponent<Rigidbody2D>(), shell->GetComponent<BoxCollider2D>()->AttachedRigidbody());
    EXPECT_NEAR(1.0f, crate->GetTransform()->Position().y, 0.02f);
}

TEST_F(Physics2DTest, HandlerDestroyingTheOtherObjectLeavesItWithoutEvents)
{
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f}, false);
    ground->AddComponent<ContactRecorder>();
    GameObject* crate = Box("Crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    // The ground was made first, so it hears of each contact first; its second recorder
    // comes after the crate is gone.
    ground->GetComponent<ContactRecorder>()->hooks["OnCollisionEnter2D"] = [crate] { engine::DestroyImmediate(crate); };
    Step(100);
    // The whole journal is a single entry: neither the ground's second recorder nor the crate
    // itself hears of a contact whose other side has been destroyed.
    EXPECT_EQ((std::vector<std::string>{"Ground.OnCollisionEnter2D:Crate"}), Journal());
}

TEST_F(Physics2DTest, ThrowingHandlerIsLoggedAndTheOtherSideStillHears)
{
    engine::test::LogCapture log;
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f}, false);
    Box("Crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    ground->GetComponent<ContactRecorder>()->hooks["OnCollisionEnter2D"] = [] {
        throw std::runtime_error("bad landing");
    };
    Step(50);
    // The exception must not escape from Step. It is logged once, and the crate still gets its own
    // Enter although the ground's handler threw.
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("bad landing"));
    EXPECT_EQ(1, Count("Crate.OnCollisionEnter2D:Ground"));
}

TEST_F(Physics2DTest, DisablingAColliderEndsItsPairsWithoutExitAndEnablingEntersAfresh)
{
    GameObject* ring = GameObject::Create("Ring");
    ring->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    ring->AddComponent<ContactRecorder>();
    GameObject* ball = Box("Ball", {0.0f, 0.0f}, {0.2f, 0.2f});
    // Without gravity the ball stays at the centre of the ring, so its events come from switching
    // the collider and not from movement.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto* collider = ball->GetComponent<BoxCollider2D>();

    Step(3);
    collider->SetEnabled(false);
    // Taken after the collider is switched off, so that the five steps that follow must add
    // nothing to the journal.
    const std::size_t beforeDisabledSteps = Journal().size();
    Step(5);
    EXPECT_EQ(beforeDisabledSteps, Journal().size());

    collider->SetEnabled(true);
    Step(1);
    // Off and on again between two steps.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    Step(1);
    // The three Enters come from the first overlap, from enabling after the pause and from the off
    // and on between two steps. The last one shows that even a switch no step has seen starts a
    // new pair, and none of the pairs ends with an Exit.
    EXPECT_EQ(3, Count("Ring.OnTriggerEnter2D:Ball"));
    EXPECT_EQ(3, Count("Ball.OnTriggerEnter2D:Ring"));
    EXPECT_EQ(0, Count("Ring.OnTriggerExit2D:Ball") + Count("Ball.OnTriggerExit2D:Ring"));
}

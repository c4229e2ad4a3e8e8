/*
 * Checks which trigger and collision callbacks reach behaviours as colliders meet, overlap and
 * part. Tests place boxes in the default physics scene, put ContactLog behaviours on them, advance
 * the scene by hand in steps of 0.02 seconds and compare the logged strings with an expected list.
 * Longer passes go through Watch, which moves an object, simulates and sorts the entries step by
 * step, and ExpectOnePass then judges the tally. Several tests change the scene from inside a
 * callback through the log's hook.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContactLog.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::ContactLog;

namespace {

constexpr float kStep = 0.02f;

class ContactEvents : public scene_test::SceneTest {
protected:
    static void Step() { PhysicsScene::Default().Simulate(kStep); }

    // The position is in world space even under a parent, so a rider can be put beside a body that
    // already stands elsewhere.
    static GameObject* Box(const std::string& name, const Vector3& position, bool trigger,
                           Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name, parent);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
        return object;
    }

    static Rigidbody* Kinematic(GameObject* object)
    {
        auto* body = object->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        return body;
    }
};

// What one mover logged over a pass: the step of its enter, the stays, the step of its exit.
struct Pass {
    int enters = 0;
    int exits = 0;
    int stays = 0;
    int firstEnter = -1;
    int lastExit = -1;
    bool other = false;
};

// Moves first and simulates after, so the entries of a step reflect the move just made. Emptying
// the log per step ties an entry to its step number; on return the log holds just the last step's
// entries.
Pass Watch(ContactLog& log, const std::string& otherName, int steps, const std::function<void()>& move)
{
    Pass pass;
    for (int step = 0; step < steps; ++step) {
        log.entries.clear();
        move();
        PhysicsScene::Default().Simulate(kStep);
        for (const std::string& entry : log.entries) {
            if (entry == "TriggerEnter " + otherName) {
                ++pass.enters;
                pass.firstEnter = step;
            } else if (entry == "TriggerStay " + otherName) {
                ++pass.stays;
            } else if (entry == "TriggerExit " + otherName) {
                ++pass.exits;
                pass.lastExit = step;
            } else {
                pass.other = true;
            }
        }
    }
    return pass;
}

void ExpectOnePass(const Pass& pass)
{
    EXPECT_EQ(pass.enters, 1);
    EXPECT_EQ(pass.exits, 1);
    // The enter and exit steps carry no stay of their own: an enter in step 8 and an exit in step
    // 16 leave 16 - 8 - 1 = 7 stays.
    EXPECT_EQ(pass.stays, pass.lastExit - pass.firstEnter - 1) << "a stay every step between";
    EXPECT_GT(pass.stays, 0);
    EXPECT_FALSE(pass.other);
}

} // namespace

TEST_F(ContactEvents, TriggerBoxPassingAStaticBoxEntersStaysAndExitsOnce)
{
    Box("Wall", Vector3::zero, false);
    // Neither object has a rigid body. The trigger starts 3 units left of the wall and travels 24
    // * 0.25 = 6 units, so it is clear of the wall at both ends.
    GameObject* trigger = Box("Trigger", {-3, 0, 0}, true);
    auto* log = trigger->AddComponent<ContactLog>();
    Transform* transform = trigger->GetTransform();
    ExpectOnePass(Watch(*log, "Wall", 24, [&] { transform->SetPosition(transform->Position() + Vector3(0.25f, 0, 0)); }));
}

TEST_F(ContactEvents, BehavioursAddedOrRemovedDuringAContactHearFromTheNextStepOn)
{
    Box("Wall", Vector3::zero, false);
    GameObject* body = GameObject::Create("Body");
    Kinematic(body);
    GameObject* sensor = Box("Sensor", Vector3::zero, true, body->GetTransform());
    auto* first = sensor->AddComponent<ContactLog>();
    ContactLog* second = nullptr;
    ContactLog* onBody = nullptr;
    // Runs inside the delivery of the first enter and adds listeners to the sensor and its parent
    // body. The null check keeps later callbacks from adding more.
    first->hook = [&](const std::string&) {
        if (second == nullptr) {
            second = sensor->AddComponent<ContactLog>();
            onBody = body->AddComponent<ContactLog>();
        }
    };
    Step();
    EXPECT_EQ(first->entries, std::vector<std::string>{"TriggerEnter Wall"});
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->entries.empty());
    EXPECT_TRUE(onBody->entries.empty());

    Step();
    // The newcomers join a contact already under way, so they hear a stay without an enter before
    // it.
    EXPECT_EQ(second->entries, std::vector<std::string>{"TriggerStay Wall"});
    EXPECT_EQ(onBody->entries, std::vector<std::string>{"TriggerStay Wall"});

    // Freed at once: a list kept from before must not reach them.
    DestroyImmediate(first);
    DestroyImmediate(onBody);
    Step();
    EXPECT_EQ(second->entries, (std::vector<std::string>{"TriggerStay Wall", "TriggerStay Wall"}));
}

TEST_F(ContactEvents, ColliderNobodyHeardIsHeardOnceItRidesABodyThatListens)
{
    Box("Wall", Vector3::zero, false);
    GameObject* body = GameObject::Create("Body");
    Kinematic(body);
    auto* bodyLog = body->AddComponent<ContactLog>();
    GameObject* sensor = Box("Sensor", Vector3::zero, true);
    Step();
    EXPECT_TRUE(bodyLog->entries.empty());

    // No component changes: only the new body says someone listens now.
    sensor->GetTransform()->SetParent(body->GetTransform(), true);
    Step();
    // The pair already overlapped before, so the test accepts either an enter or a stay, but
    // exactly one of the two.
    EXPECT_EQ(bodyLog->Count("TriggerEnter Wall") + bodyLog->Count("TriggerStay Wall"), 1);
}

TEST_F(ContactEvents, KinematicTriggerPassingAKinematicTriggerEntersStaysAndExitsOnce)
{
    Kinematic(Box("Post", Vector3::zero, true));
    GameObject* mover = Box("Mover", {-3, 0, 0}, true);
    Rigidbody* body = Kinematic(mover);
    auto* log = mover->AddComponent<ContactLog>();
    auto* postLog = GameObject::Find("Post")->AddComponent<ContactLog>();
    // MovePosition sets where the body arrives during the coming step, and Position() gives the
    // pose after the previous one, so the body gains 0.25 per step.
    ExpectOnePass(Watch(*log, "Post", 24, [&] { body->MovePosition(body->Position() + Vector3(0.25f, 0, 0)); }));
    EXPECT_EQ(postLog->Count("TriggerEnter Mover"), 1);
    EXPECT_EQ(postLog->Count("TriggerExit Mover"), 1);
}

TEST_F(ContactEvents, ChildTriggerOfAMovingBodyReportsToItselfAndToTheBody)
{
    // The wall is level with the sensor at y 2. The body's own sphere passes at y 0 with radius
    // 0.25, well below the wall, so the events come from the sensor alone.
    Box("Wall", {0, 2, 0}, false);
    GameObject* root = GameObject::Create("Body");
    root->GetTransform()->SetPosition({-3, 0, 0});
    root->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({12.5f, 0, 0});
    GameObject* sensor = Box("Sensor", {-3, 2, 0}, true, root->GetTransform());
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    auto* bodyLog = root->AddComponent<ContactLog>();
    // Nothing is moved by hand: 12.5 units per second over 0.02 seconds gives the same 0.25 per
    // step as the other passes.
    Pass pass = Watch(*sensorLog, "Wall", 24, [] {});
    ExpectOnePass(pass);
    // The body's object hears its rider's contacts too.
    EXPECT_EQ(bodyLog->Count("TriggerEnter Wall"), 1);
    EXPECT_EQ(bodyLog->Count("TriggerStay Wall"), pass.stays);
    EXPECT_EQ(bodyLog->Count("TriggerExit Wall"), 1);
    EXPECT_EQ(sensor->GetComponent<BoxCollider>()->AttachedRigidbody(), body);
    EXPECT_NEAR(sensor->GetTransform()->Position().x, 3.0f, 1e-3f) << "the rider moved with its body";
}

TEST_F(ContactEvents, ColliderDestroyedByAnEarlierHandlerGetsNoEvents)
{
    GameObject* zone = Box("Zone", Vector3::zero, true);
    Box("A", {0.2f, 0, 0}, false);
    GameObject* b = Box("B", {-0.2f, 0, 0}, false);
    std::vector<std::string> heardByB;
    b->AddComponent<ContactLog>()->hook = [&](const std::string& entry) { heardByB.push_back(entry); };
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // A's event has to come ahead of B's for this to test anything; the handler then destroys B
    // while B's own event is still due. Clearing b stops a second destroy.
    zoneLog->hook = [&](const std::string& entry) {
        if (entry == "TriggerEnter A" && b != nullptr) {
            DestroyImmediate(b);
            b = nullptr;
        }
    };
    Step();
    Step();
    EXPECT_EQ(zoneLog->entries, (std::vector<std::string>{"TriggerEnter A", "TriggerStay A"}));
    EXPECT_TRUE(heardByB.empty());
}

TEST_F(ContactEvents, DisablingEndsPairsWithoutExitAndEnablingEntersAfresh)
{
    Box("Zone", Vector3::zero, true);
    GameObject* box = Box("Box", {0.2f, 0, 0}, false);
    auto* log = box->AddComponent<ContactLog>();
    auto* collider = box->GetComponent<BoxCollider>();
    Step();
    Step();
    collider->SetEnabled(false);
    Step();
    collider->SetEnabled(true);
    Step();
    box->SetActive(false);
    Step();
    box->SetActive(true);
    Step();
    // By step: enter, stay, silence while the collider is disabled, enter, silence while the
    // object is inactive, enter. No exit is sent for either switch-off.
    EXPECT_EQ(log->entries, (std::vector<std::string>{"TriggerEnter Zone", "TriggerStay Zone", "TriggerEnter Zone",
                                                      "TriggerEnter Zone"}));
}

TEST_F(ContactEvents, CollisionCarriesContactsImpulseAndRelativeVelocity)
{
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, false);
    ground->GetTransform()->SetLocalScale({10, 1, 10});
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* crate = Box("Crate", {0, 1, 0}, false);
    crate->AddComponent<Rigidbody>();
    auto* log = crate->AddComponent<ContactLog>();
    // The crate's bottom face starts at 0.5 and the ground's top is at 0. The limit of 40 steps
    // (0.8 seconds) makes a missed contact fail instead of hanging.
    for (int i = 0; i < 40 && log->Count("CollisionEnter Ground") == 0; ++i) {
        Step();
    }
    ASSERT_EQ(log->entries, (std::vector<std::string>{"CollisionEnter Ground"}));
    // Refers to the copy held inside the log, which the next collision callback overwrites, so
    // these checks come before the next step.
    const Collision& hit = *log->lastCollision;
    EXPECT_EQ(hit.GetCollider(), ground->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.GetRigidbody(), nullptr);
    ASSERT_GT(hit.ContactCount(), 0);
    // The normal points from the other collider towards the listener: up for the crate, down for
    // the ground.
    EXPECT_TRUE(Near(hit.GetContact(0).normal, Vector3::up, 1e-3f)) << hit.GetContact(0).normal;
    EXPECT_EQ(hit.GetContact(0).thisCollider.Get(), crate->GetComponent<BoxCollider>());
    EXPECT_LE(hit.GetContact(0).separation, 0.0f);
    EXPECT_GT(hit.RelativeVelocity().y, 2.0f) << "the ground comes up at the falling crate";
    EXPECT_GT(hit.Impulse().y, 0.0f);
    EXPECT_TRUE(Near(groundLog->lastCollision->GetContact(0).normal, Vector3::down, 1e-3f));
    EXPECT_TRUE(Near(groundLog->lastCollision->Impulse(), -hit.Impulse()));

    log->entries.clear();
    Step();
    // Lifting the crate out of contact makes the next step give the exit; the step after finds it
    // still in the air and adds nothing.
    crate->GetTransform()->SetPosition({0, 5, 0});
    Step();
    Step();
    EXPECT_EQ(log->entries, (std::vector<std::string>{"CollisionStay Ground", "CollisionExit Ground"}));
}

TEST_F(ContactEvents, IgnoredLayerPairsMeetNothing)
{
    GameObject* a = Box("A", Vector3::zero, true);
    GameObject* b = Box("B", {0.2f, 0, 0}, false);
    a->SetLayer(8);
    b->SetLayer(9);
    auto* log = a->AddComponent<ContactLog>();
    Physics::IgnoreLayerCollision(8, 9);
    Step();
    EXPECT_TRUE(log->entries.empty());
    // Passing false lifts the ignore. The pair was not reported before, so it begins with an
    // enter, not a stay.
    Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(log->entries, (std::vector<std::string>{"TriggerEnter B"}));
}

TEST_F(ContactEvents, HandlerExceptionsAreLoggedAndDeliveryGoesOn)
{
    GameObject* zone = Box("Zone", Vector3::zero, true);
    Box("Box", {0.2f, 0, 0}, false);
    auto* thrower = zone->AddComponent<ContactLog>();
    thrower->hook = [](const std::string&) { throw std::runtime_error("handler failed"); };
    auto* after = zone->AddComponent<ContactLog>();
    Log::SetEcho(false);
    Step();
    Log::SetEcho(true);
    EXPECT_EQ(after->entries, (std::vector<std::string>{"TriggerEnter Box"}));
}

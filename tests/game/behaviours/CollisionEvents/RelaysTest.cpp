/*
 * Checks the components that pass physics, joint and animator callbacks on to subscribers, and the
 * bounds components built on top of them. Most tests place a trigger zone at the origin, move a
 * kinematic ball through it and compare what was heard with an exact list or count. Step runs the
 * physics simulation alone, so deferred destruction happens only when a test calls EndOfFrame.
 * Where a bounds component needs a relay, the relay has to be present before the component wakes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Destroy.h"
#include "engine/core/FakeAssetResolver.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/ClearBounds.h"
#include "game/behaviours/CollisionEvents/AnimatorEventHandlersBroadcast.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/CollisionEvents/JointEventHandlersBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerEnterEventHandlerBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerExitEventHandlerBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerStayEventHandlerBroadcast.h"
#include "game/behaviours/TriggerBounds.h"
#include "game/utilities/LogCapture.h"

using engine::Collider;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

// Records what a subscriber heard, as "<event> <other> <own>".
struct Heard {
    std::vector<std::string> entries;

    // The handler keeps a pointer to this recorder, so the recorder must stay in place while
    // events can still arrive. A null own collider is written as "none" and not dereferenced.
    auto Recorder(const std::string& event)
    {
        return [this, event](Collider* other, Collider* own) {
            entries.push_back(event + " " + other->Name() + " " + (own != nullptr ? own->Name() : "none"));
        };
    }
    // Matches the whole entry, so the event and both names must agree.
    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
};

class Relays : public scene_test::SceneTest {
protected:
    // Uses the default physics scene directly; no frame loop or end-of-frame work runs with it.
    static void Step() { engine::PhysicsScene::Default().Simulate(kStep); }

    // A trigger box at the origin.
    static GameObject* Zone(const std::string& name = "Zone")
    {
        GameObject* zone = GameObject::Create(name);
        // The zone stays where it is and has no body of its own; the body that physics needs to
        // report a trigger pair is on the ball.
        zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return zone;
    }

    // A small kinematic ball at x, to be moved through the zone.
    static engine::Rigidbody* Ball(float x, const std::string& tag = "Untagged")
    {
        GameObject* ball = GameObject::Create("Ball");
        ball->SetTag(tag);
        ball->GetTransform()->SetPosition({x, 0, 0});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        auto* body = ball->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity does not pull it off the line and only the test moves it.
        body->SetIsKinematic(true);
        return body;
    }

    // Moves the ball from x = -3 to x = 3 in steps of 0.25.
    static void Cross(engine::Rigidbody* ball)
    {
        // 26 steps of 0.25 cover 6.5, so a ball that starts at -3 ends at 3.5, clear of the zone
        // on the far side.
        for (int i = 0; i < 26; ++i) {
            // The move is a target for the next simulation step, so each one needs its own Step;
            // without it the moves would not add up.
            ball->MovePosition(ball->Position() + Vector3(0.25f, 0, 0));
            Step();
        }
    }
};

// A clear bounds on the zone, its relay set before it is created.
Game::ClearBounds* AddClearBounds(GameObject* zone)
{
    auto* relay = zone->AddComponent<Game::CollisionEventHandlersBroadcast>();
    // Switched off so that the component added next does not wake until its relay field is set.
    zone->SetActive(false);
    auto* clear = zone->AddComponent<Game::ClearBounds>();
    engine::FieldList(*clear).Get<engine::Ref<Game::CollisionEventHandlersBroadcast>>(
        "_collisionEventHandlersBroadcast") = relay;
    zone->SetActive(true);
    return clear;
}

// Shows what a subclass sees: the order in which it is created and the contacts that reach its
// override.
class Bounds : public Game::TriggerBounds {
public:
    std::vector<std::string> heard;

    void OnTriggerEnterHandler(Collider* other, Collider* own) override
    {
        heard.push_back(other->Name() + " " + own->Name());
    }

protected:
    void Awake() override
    {
        // The base runs first, as it finds the relay and subscribes. The entry after it also
        // proves that a failed base setup does not stop the subclass.
        TriggerBounds::Awake();
        heard.push_back("created");
    }
};

} // namespace

TEST_F(Relays, TriggerCrossingEntersOnceStaysEachStepAndExitsOnce)
{
    GameObject* zone = Zone();
    auto* enter = zone->AddComponent<Game::TriggerEnterEventHandlerBroadcast>();
    auto* stay = zone->AddComponent<Game::TriggerStayEventHandlerBroadcast>();
    auto* exit = zone->AddComponent<Game::TriggerExitEventHandlerBroadcast>();
    auto* broadcast = zone->AddComponent<Game::CollisionEventHandlersBroadcast>();
    // No collider was assigned, so the relay must have found the one on its own object.
    EXPECT_EQ(zone->GetComponent<engine::BoxCollider>(), enter->TargetCollider());
    Heard heard;
    enter->OnTriggerEnterHandler.Subscribe(heard.Recorder("enter"));
    stay->OnTriggerStayHandler.Subscribe(heard.Recorder("stay"));
    exit->OnTriggerExitHandler.Subscribe(heard.Recorder("exit"));
    broadcast->OnTriggerEnterHandler.Subscribe(heard.Recorder("broadcast"));
    // A trigger overlap must not also be reported as a collision; this handler would record it if
    // it were.
    broadcast->OnCollisionEnterHandler.Subscribe(
        [&](const engine::Collision&, Collider*) { heard.entries.push_back("collision"); });

    engine::Rigidbody* ball = Ball(-3);
    int enterStep = -1;
    int exitStep = -1;
    // Written out instead of calling Cross, because the step numbers of the enter and the exit are
    // needed.
    for (int step = 0; step < 26; ++step) {
        ball->MovePosition(ball->Position() + Vector3(0.25f, 0, 0));
        Step();
        // The second condition keeps the first step at which the entry appeared; without it the
        // number would move on with each later step.
        if (heard.Count("enter Ball Zone") == 1 && enterStep < 0) {
            enterStep = step;
        }
        if (heard.Count("exit Ball Zone") == 1 && exitStep < 0) {
            exitStep = step;
        }
    }
    EXPECT_EQ(1, heard.Count("enter Ball Zone"));
    EXPECT_EQ(1, heard.Count("broadcast Ball Zone"));
    EXPECT_EQ(1, heard.Count("exit Ball Zone"));
    EXPECT_GT(exitStep - enterStep, 2);
    // Neither the enter step nor the exit step counts as a stay. With an enter at step 8 and an
    // exit at step 14, for example, the stays are steps 9 to 13: 14 - 8 - 1 = 5.
    EXPECT_EQ(exitStep - enterStep - 1, heard.Count("stay Ball Zone")) << "a stay every step between";
    EXPECT_EQ(0, heard.Count("collision"));
    EXPECT_EQ("enter Ball Zone", heard.entries.front());
    EXPECT_EQ("exit Ball Zone", heard.entries.back());
}

TEST_F(Relays, HandlersRunInSubscriptionOrderUntilUnsubscribed)
{
    auto* relay = Zone()->AddComponent<Game::CollisionEventHandlersBroadcast>();
    Heard heard;
    // The returned token is the only thing kept for the first handler, and is what Unsubscribe
    // takes.
    const auto first = relay->OnTriggerEnterHandler.Subscribe(heard.Recorder("first"));
    relay->OnTriggerEnterHandler.Subscribe(heard.Recorder("second"));
    engine::Rigidbody* ball = Ball(-3);
    Cross(ball);
    relay->OnTriggerEnterHandler.Unsubscribe(first);
    // Puts the ball back at the start without passing through the zone; the step lets physics take
    // in the new position before the second crossing.
    ball->SetPosition({-3, 0, 0});
    Step();
    Cross(ball);
    // The first crossing reaches both handlers in the order they subscribed, the second only the
    // one that remains.
    EXPECT_EQ((std::vector<std::string>{"first Ball Zone", "second Ball Zone", "second Ball Zone"}), heard.entries);
}

TEST_F(Relays, HandlerDestroyingTheOtherObjectIsSafe)
{
    // Both ways matter: one removes the object while the handler is still running, the other waits
    // for the end of the frame.
    for (const bool immediately : {false, true}) {
        SCOPED_TRACE(immediately ? "DestroyImmediate" : "Destroy");
        GameObject* zone = Zone();
        auto* enter = zone->AddComponent<Game::TriggerEnterEventHandlerBroadcast>();
        auto* exit = zone->AddComponent<Game::TriggerExitEventHandlerBroadcast>();
        int enters = 0;
        int exits = 0;
        // This runs from inside the simulation step, while the contact is still being delivered.
        enter->OnTriggerEnterHandler.Subscribe([&](Collider* other, Collider*) {
            ++enters;
            immediately ? engine::DestroyImmediate(other->GetGameObject()) : engine::Destroy(other->GetGameObject());
        });
        exit->OnTriggerExitHandler.Subscribe([&](Collider*, Collider*) { ++exits; });
        // A ball at -0.5 touches the zone from the first step. The reference can still be asked
        // whether its body is alive after destruction, which a plain pointer could not.
        const engine::Ref<engine::Rigidbody> ball(Ball(-0.5f));
        Step();
        // Carries out the deferred Destroy; in the immediate case the ball is already gone.
        engine::Lifecycle::EndOfFrame();
        EXPECT_FALSE(ball.IsAlive());
        // Extra steps give a late exit or a repeated enter the chance to show up; neither may come
        // from a destroyed object.
        for (int i = 0; i < 5; ++i) {
            Step();
        }
        EXPECT_EQ(1, enters);
        EXPECT_EQ(0, exits);
        // The handlers refer to counters local to this pass, and a leftover zone would also meet
        // the next pass's ball.
        engine::DestroyImmediate(zone);
    }
}

TEST_F(Relays, TriggerBoundsSubclassHearsItsRelayAndTagsTheCollider)
{
    GameObject* zone = Zone();
    // Added first, because the object is active and the bounds component looks for its relay as
    // soon as it is added.
    zone->AddComponent<Game::CollisionEventHandlersBroadcast>();
    auto* bounds = zone->AddComponent<Bounds>();
    EXPECT_EQ(Game::TriggerBounds::TAG_NAME, zone->Tag());
    Cross(Ball(-3));
    EXPECT_EQ((std::vector<std::string>{"created", "Ball Zone"}), bounds->heard);

    // Only the bounds component goes; the relay lives on and must not keep a handler that points
    // to it.
    engine::DestroyImmediate(bounds);
    EXPECT_TRUE(zone->GetComponent<Game::CollisionEventHandlersBroadcast>()->OnTriggerEnterHandler.Empty())
        << "unsubscribed when destroyed";
}

TEST_F(Relays, TriggerBoundsWithoutARelayLogsOnceAndStaysInert)
{
    // Must exist before the component is added, since the error is logged while it wakes.
    LogCapture log;
    GameObject* zone = Zone();
    auto* bounds = zone->AddComponent<Bounds>();
    // The crossing must add no second message and no contact.
    Cross(Ball(-3));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ(engine::LogType::Error, log.messages[0].type);
    EXPECT_NE(std::string::npos, log.messages[0].text.find("_collisionEventHandlersBroadcast"));
    EXPECT_EQ((std::vector<std::string>{"created"}), bounds->heard);
    // The tag is applied only when setup succeeds, so the zone keeps the default one.
    EXPECT_EQ("Untagged", zone->Tag());
}

TEST_F(Relays, TryGetComponentByTagLooksOnTheTaggedObjectsParent)
{
    GameObject* owner = GameObject::Create("Owner");
    GameObject* volume = Zone("Volume");
    // The lookup starts at the tagged volume and reads the bounds from its parent, which is why
    // the two are separate objects here.
    volume->GetTransform()->SetParent(owner->GetTransform());
    volume->AddComponent<Game::CollisionEventHandlersBroadcast>();
    auto* bounds = owner->AddComponent<Game::TriggerBounds>();
    // Starts out non-null, so that a failed lookup is seen to clear it.
    Game::TriggerBounds* found = bounds;
    EXPECT_FALSE(Game::TriggerBounds::TryGetComponentByTag(volume, found)) << "the relay is not on the bounds' object";
    EXPECT_EQ(nullptr, found);

    // Tagged by hand, because the bounds found no relay on their own object and so did not tag
    // this one.
    volume->SetTag(Game::TriggerBounds::TAG_NAME);
    EXPECT_TRUE(Game::TriggerBounds::TryGetComponentByTag(volume, found));
    EXPECT_EQ(bounds, found);
    // The owner does hold the bounds, but it lacks the tag, and the tag decides first.
    EXPECT_FALSE(Game::TriggerBounds::TryGetComponentByTag(owner, found));
}

TEST_F(Relays, ClearBoundsLatchesThePlayerAndStopsListeningWhenDisabled)
{
    auto* clear = AddClearBounds(Zone());
    engine::Rigidbody* ball = Ball(-3);
    Cross(ball);
    EXPECT_FALSE(clear->IsHitted()) << "not the player";
    // Same ball, same path: the tag is the only difference between the two crossings.
    ball->GetGameObject()->SetTag("Player");
    ball->SetPosition({-3, 0, 0});
    Step();
    Cross(ball);
    // By now the ball has left the far side, so the flag does not fall back when the player
    // leaves.
    EXPECT_TRUE(clear->IsHitted());

    GameObject* other = Zone("Other");
    // Raised by 5 so that the next crossing, also at y = 5, meets this zone and not the first.
    other->GetTransform()->SetPosition({0, 5, 0});
    auto* disabled = AddClearBounds(other);
    // Disabling drops the subscription, and enabling again does not bring it back, so the player's
    // crossing goes unheard.
    disabled->SetEnabled(false);
    disabled->SetEnabled(true);
    ball->SetPosition({-3, 5, 0});
    Step();
    Cross(ball);
    EXPECT_FALSE(disabled->IsHitted()) << "a later enable does not subscribe again";
}

TEST_F(Relays, JointBreakIsRaisedOnceWithItsForce)
{
    GameObject* hook = GameObject::Create("Hook");
    hook->GetTransform()->SetPosition({0, 5, 0});
    hook->AddComponent<engine::BoxCollider>();
    auto* body = hook->AddComponent<engine::Rigidbody>();
    auto* joint = hook->AddComponent<engine::FixedJoint>();
    // An impulse of 5 absorbed within one step of 0.02 needs a force of about 5 / 0.02 = 250, far
    // above this limit, so the joint breaks.
    joint->SetBreakForce(40);
    auto* relay = hook->AddComponent<Game::JointEventHandlersBroadcast>();
    EXPECT_EQ(joint, relay->TargetJoint());
    std::vector<float> forces;
    // The check inside the handler runs only if the event is raised, so the count further down is
    // what proves that it was.
    relay->OnJointBreakHandler.Subscribe([&](engine::Joint* broken, float force) {
        EXPECT_EQ(joint, broken);
        forces.push_back(force);
    });
    Step();
    body->AddForce({0, 0, 5}, engine::ForceMode::Impulse);
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    // Lets end-of-frame work finish, then ten more steps show that a broken joint does not report
    // again.
    engine::Lifecycle::EndOfFrame();
    for (int i = 0; i < 10; ++i) {
        Step();
    }
    ASSERT_EQ(1u, forces.size());
    EXPECT_GT(forces[0], 40.0f);
}

TEST_F(Relays, AnimatorRelayHearsTheIKPassAndTheEventText)
{
    engine::test::FakeAssetResolver assets;
    // The resolver is passed to the reader, so one asset can refer to another by path. The clip
    // must therefore be loaded before the controller that names it.
    const auto load = [&](const std::string& path, const std::string& json) {
        assets.Add(path, std::shared_ptr<engine::Object>(engine::DataAsset::Read(json, path + ".json", &assets)));
    };
    // Two events with different function names: only OnAnimationEvent matches the relay, so
    // "ignored" must not reach the subscriber.
    load("Clips/Swing", R"({"type": "engine::AnimationClip", "length": 1, "loop": false, "curves": [],
        "events": [{"time": 0.25, "functionName": "OnAnimationEvent", "stringParameter": "swing"},
                   {"time": 0.5, "functionName": "OnOther", "stringParameter": "ignored"}]})");
    // The IK flag is set on the layer; the relay's IK event depends on this pass being run.
    load("Controllers/Swing", R"({"type": "engine::AnimatorController",
        "layers": [{"ikPass": true, "states": [{"name": "Swing", "clip": {"asset": "Clips/Swing"}}]}]})");
    GameObject* body = GameObject::Create("Body");
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetController(
        dynamic_cast<engine::AnimatorController*>(assets.Load("Controllers/Swing", typeid(void)).get()));
    auto* relay = body->AddComponent<Game::AnimatorEventHandlersBroadcast>();
    std::vector<int> layers;
    std::vector<std::string> texts;
    relay->OnAnimatorIKHandler.Subscribe([&](int layer) { layers.push_back(layer); });
    relay->OnAnimationEventHandler.Subscribe([&](const std::string& text) { texts.push_back(text); });
    // The first evaluation advances no time and the second goes to 0.6, past both events at 0.25
    // and 0.5 but short of the clip's end at 1.
    engine::Animator::EvaluateAll(0);
    engine::Animator::EvaluateAll(0.6f);
    // One IK call for layer 0 per evaluation, including the one that advanced no time.
    EXPECT_EQ((std::vector<int>{0, 0}), layers);
    EXPECT_EQ((std::vector<std::string>{"swing"}), texts);
}

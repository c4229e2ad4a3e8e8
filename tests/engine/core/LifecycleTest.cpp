/*
 * Pins down when behaviours receive Awake, OnEnable, Start and the step callbacks, and in which
 * order. Recorders write "object.Callback" entries to a shared journal, which the tests clear once
 * their setup is done and then compare as a whole. Frames are driven by hand through the static
 * Lifecycle functions, so nothing runs between the steps a test names.
 */
#include "engine/core/Lifecycle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Log.h"

using engine::GameObject;
using engine::Lifecycle;
using scene_test::Recorded;
using scene_test::Recorder;
using Entries = std::vector<std::string>;

namespace {

class LifecycleTest : public scene_test::SceneTest {};

struct Marker : engine::Component {};

// Notes in its Awake what of the tree around it already exists.
struct Looker : Recorder {
    bool sawParentMarker = false;
    bool sawChildMarker = false;
    void Awake() override
    {
        Recorder::Awake();
        sawParentMarker = GetComponentInParent<Marker>() != nullptr;
        sawChildMarker = GetComponentInChildren<Marker>() != nullptr;
    }
};

struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("update failed"); }
};

} // namespace

TEST_F(LifecycleTest, BatchedTreeAwakensOnlyOnceWhole)
{
    Looker* looker = nullptr;
    {
        // While the batch is open no callback runs. Closing the scope releases them, which is why
        // the tree is built inside a block of its own.
        const engine::CreationBatch batch;
        GameObject* root = GameObject::Create("root");
        root->AddComponent<Marker>();
        GameObject* middle = GameObject::Create("middle", root->GetTransform());
        looker = middle->AddComponent<Looker>();
        GameObject::Create("leaf", middle->GetTransform())->AddComponent<Recorder>();
        // Added last and below the looker, so sawChildMarker can be true only if Awake waited for
        // the whole batch.
        GameObject::Create("leaf2", middle->GetTransform())->AddComponent<Marker>();
        EXPECT_TRUE(Journal().empty());
        EXPECT_FALSE(looker->IsActiveAndEnabled());
    }
    // Each component gets Awake and OnEnable as a pair before the next one has its turn, parents
    // ahead of children.
    EXPECT_EQ((Entries{"middle.Awake", "middle.OnEnable", "leaf.Awake", "leaf.OnEnable"}), Journal());
    EXPECT_TRUE(looker->sawParentMarker);
    EXPECT_TRUE(looker->sawChildMarker);
    EXPECT_TRUE(looker->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, InactiveObjectsAwakenOnFirstActivation)
{
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    parent->AddComponent<Recorder>();
    // Active in itself, but the inactive parent keeps it from awakening.
    Recorder* child = Recorded("child", parent->GetTransform());
    Recorder* disabled = nullptr;
    {
        const engine::CreationBatch batch;
        disabled = Recorded("disabled", parent->GetTransform());
        disabled->SetEnabled(false);
    }
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());

    parent->SetActive(true);
    // A disabled component on an active object still gets Awake, but its OnEnable waits until it
    // is enabled.
    EXPECT_EQ((Entries{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable", "disabled.Awake"}),
              Journal());

    Journal().clear();
    // Switching off and on again repeats only OnDisable and OnEnable. The disabled recorder stays
    // silent until it is enabled on its own.
    parent->SetActive(false);
    parent->SetActive(true);
    disabled->SetEnabled(true);
    EXPECT_EQ((Entries{"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable",
                       "disabled.OnEnable"}),
              Journal());
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstStepOfEitherKind)
{
    struct Case {
        const char* what;
        void (*first)();
        const char* firstEntry;
    };
    // Either kind of step may come first, and Start must precede it in both cases without being
    // repeated by the other kind.
    const Case cases[] = {
        {"physics step first", &Lifecycle::FixedUpdate, "one.FixedUpdate"},
        {"frame first", &Lifecycle::Update, "one.Update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder* one = Recorded("one");
        Recorder* waiting = Recorded("waiting");
        waiting->SetEnabled(false);
        Journal().clear();

        // For the second case this gives Start, Update, then FixedUpdate and Update from the two
        // calls below.
        c.first();
        Lifecycle::FixedUpdate();
        Lifecycle::Update();
        EXPECT_EQ((Entries{"one.Start", c.firstEntry, "one.FixedUpdate", "one.Update"}), Journal());

        Journal().clear();
        // OnEnable runs at once, but Start waits for the next Update. Until then the behaviour is
        // left out of LateUpdate as well, so only "one" logs there.
        waiting->SetEnabled(true);
        Lifecycle::LateUpdate();
        // The pending Start runs ahead of all updates in this step, so "waiting.Start" comes
        // before "one.Update" although "one" is older.
        Lifecycle::Update();
        EXPECT_EQ((Entries{"waiting.OnEnable", "one.LateUpdate", "waiting.Start", "one.Update", "waiting.Update"}),
                  Journal());
        // Without this the recorders of the first case would also write to the journal of the
        // second.
        engine::DestroyImmediate(one->GetGameObject());
        engine::DestroyImmediate(waiting->GetGameObject());
    }
}

TEST_F(LifecycleTest, StepsFollowTheCreationOrderOfBehaviours)
{
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    // Components are added in the reverse order of their objects, so the result shows that the age
    // of the behaviour counts, not that of the object.
    second->AddComponent<Recorder>();
    first->AddComponent<Recorder>();
    Recorder* off = Recorded("off");
    // Gets the Start calls out of the way, so that after the clear the journal holds only step
    // entries.
    Lifecycle::Update();
    off->SetEnabled(false);
    Journal().clear();

    Lifecycle::Update();
    Lifecycle::LateUpdate();

    EXPECT_EQ((Entries{"second.Update", "first.Update", "second.LateUpdate", "first.LateUpdate"}), Journal());
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndTheNextBehaviourStillRuns)
{
    engine::Log::SetEcho(false);
    engine::Log::SetMainThread();
    std::vector<std::string> exceptions;
    // The handler refers to a local vector, so it has to be unsubscribed before the test ends; the
    // message event outlives the test.
    const auto token = engine::Log::MessageReceived().Subscribe(
        [&exceptions](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Exception) {
                exceptions.push_back(text);
            }
        });
    GameObject::Create("thrower")->AddComponent<Thrower>();
    Recorded("next");

    Lifecycle::Update();
    // The second frame shows that a behaviour that threw is called again: two exceptions are
    // logged and "next" has updated twice.
    Lifecycle::Update();

    engine::Log::MessageReceived().Unsubscribe(token);
    engine::Log::SetEcho(true);
    ASSERT_EQ(2u, exceptions.size());
    EXPECT_NE(std::string::npos, exceptions[0].find("update failed"));
    EXPECT_EQ(2, Count("next.Update"));
}

TEST_F(LifecycleTest, RoutinesStopWhenTheBehaviourIsDisabledOrDestroyed)
{
    std::vector<engine::Behaviour*> stopped;
    const auto token = engine::Behaviour::OnStopRoutines().Subscribe(
        [&stopped](engine::Behaviour* behaviour) { stopped.push_back(behaviour); });
    Recorder* behaviour = Recorded("owner");
    GameObject* owner = behaviour->GetGameObject();

    behaviour->SetEnabled(false);
    EXPECT_EQ(1u, stopped.size());
    behaviour->SetEnabled(true);
    owner->SetActive(false);
    EXPECT_EQ(2u, stopped.size());
    // The object is already inactive, yet destroying it reports a stop once more, so listeners
    // must cope with a behaviour that has no routines left to stop.
    engine::DestroyImmediate(owner);
    EXPECT_EQ(3u, stopped.size());
    // The behaviour has been destroyed by now, so the pointers are only compared and not followed.
    for (engine::Behaviour* each : stopped) {
        EXPECT_EQ(behaviour, each);
    }
    engine::Behaviour::OnStopRoutines().Unsubscribe(token);
}

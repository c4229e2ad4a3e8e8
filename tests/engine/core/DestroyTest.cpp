/*
 * Checks when destroyed objects go away and which handlers run on the way. Recorder components
 * write their callbacks to a shared journal, and the tests compare or count its entries.
 * References taken before the destruction show whether an object is still alive, without touching
 * memory that may be gone. Deferred destruction takes effect only when a test calls EndOfFrame,
 * while the immediate kind is checked straight after the call.
 */
#include "engine/core/Destroy.h"

#include <gtest/gtest.h>

#include <memory>

#include "SceneTest.h"
#include "engine/core/FindObjects.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Ref.h"

using engine::Destroy;
using engine::DestroyImmediate;
using engine::GameObject;
using engine::Lifecycle;
using engine::Ref;
using scene_test::Recorded;
using scene_test::Recorder;

namespace {

class DestroyTest : public scene_test::SceneTest {};

// A plain engine object that is neither a component nor a game object, so the test owns it through
// a unique_ptr.
struct Service : engine::Object {};

// Journal entries have the form "name.handler". Requiring a count of exactly 1 catches a handler
// that was skipped as well as one that ran twice.
void ExpectEachHandlerOnce(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        for (const char* handler : {"OnDisable", "OnDestroy"}) {
            EXPECT_EQ(1, DestroyTest::Count(std::string(name) + "." + handler)) << name << "." << handler;
        }
    }
}

} // namespace

TEST_F(DestroyTest, RefsToDestroyedObjectsReadNullWhileAnUnsetOneReadsUnset)
{
    Recorder* component = Recorded("holder");
    auto service = std::make_unique<Service>();
    const Ref<Recorder> componentRef(component);
    const Ref<Service> serviceRef(service.get());
    const Ref<Service> unset;

    DestroyImmediate(component);
    DestroyImmediate(service.get());

    for (const bool alive : {componentRef.IsAlive(), serviceRef.IsAlive(), unset.IsAlive()}) {
        EXPECT_FALSE(alive);
    }
    // IsSet is what separates a reference whose target has died from one that was never assigned.
    // IsAlive is false for both.
    EXPECT_TRUE(componentRef.IsSet());
    EXPECT_TRUE(serviceRef.IsSet());
    EXPECT_FALSE(unset.IsSet());
    EXPECT_EQ(nullptr, componentRef.Get());
    EXPECT_EQ(nullptr, serviceRef.Get());
    // The owner still holds the plain object's memory; lookups no longer find it.
    EXPECT_TRUE(service->IsDestroyed());
    EXPECT_EQ(nullptr, engine::FindFirstObjectByType<Service>());
    // Only the component was destroyed, so its game object can still be found by name.
    EXPECT_EQ(nullptr, GameObject::Find("holder")->GetComponent<Recorder>());
}

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot)
{
    GameObject* deferred = GameObject::Create("deferred");
    GameObject* immediate = GameObject::Create("immediate");
    const Ref<GameObject> deferredRef(deferred);
    const Ref<GameObject> immediateRef(immediate);

    Destroy(deferred);
    DestroyImmediate(immediate);

    // Until the end of the frame, the deferred object is alive, can be found by name and counts as
    // a root.
    EXPECT_TRUE(deferredRef.IsAlive());
    EXPECT_EQ(deferred, GameObject::Find("deferred"));
    EXPECT_FALSE(immediateRef.IsAlive());
    EXPECT_EQ(nullptr, GameObject::Find("immediate"));
    EXPECT_EQ(1, engine::SceneManager::ActiveScene()->RootCount());

    Lifecycle::EndOfFrame();
    EXPECT_FALSE(deferredRef.IsAlive());
    EXPECT_EQ(nullptr, GameObject::Find("deferred"));
    EXPECT_EQ(0, engine::SceneManager::ActiveScene()->RootCount());
}

TEST_F(DestroyTest, ParentTakesItsChildrenAndEveryHandlerRunsOnce)
{
    // The before step runs ahead of the two Destroy calls on the parent below, so in the first row
    // the parent is destroyed three times in one frame.
    struct Case {
        const char* what;
        void (*before)(GameObject* parent, GameObject* child);
    };
    const Case cases[] = {
        {"parent destroyed twice", [](GameObject* parent, GameObject*) { Destroy(parent); }},
        {"child destroyed first this frame", [](GameObject*, GameObject* child) { Destroy(child); }},
        {"child destroyed at once earlier", [](GameObject*, GameObject* child) { DestroyImmediate(child); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows reuse the same names, so entries from the previous row would spoil the counts.
        Journal().clear();
        Recorder* parent = Recorded("parent");
        Recorder* child = Recorded("child", parent->GetTransform());
        Recorder* grandchild = Recorded("grandchild", child->GetTransform());
        // Taken before anything is destroyed, because the raw pointers must not be used
        // afterwards.
        const Ref<Recorder> refs[] = {parent, child, grandchild};

        c.before(parent->GetGameObject(), child->GetGameObject());
        Destroy(parent->GetGameObject());
        Destroy(parent->GetGameObject());
        Lifecycle::EndOfFrame();

        for (const Ref<Recorder>& ref : refs) {
            EXPECT_FALSE(ref.IsAlive());
        }
        // The grandchild is never destroyed by name in any row; it has to go with the objects
        // above it.
        ExpectEachHandlerOnce({"parent", "child", "grandchild"});
        EXPECT_EQ(0, engine::SceneManager::ActiveScene()->RootCount());
    }
}

TEST_F(DestroyTest, SubtreeIsDisabledBeforeAnyOfItIsDestroyed)
{
    Recorder* parent = Recorded("parent");
    Recorded("child", parent->GetTransform());
    // Drops what was recorded during setup, so the journal holds only the destruction.
    Journal().clear();

    DestroyImmediate(parent->GetGameObject());

    // There are two passes, each from the parent down: the whole subtree is disabled first, then
    // OnDestroy runs. An OnDisable handler can thus rely on no object of the subtree having had
    // its OnDestroy.
    const std::vector<std::string> expected{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                            "child.OnDestroy"};
    EXPECT_EQ(expected, Journal());
}

TEST_F(DestroyTest, DestroyingDuringDispatchIsSafe)
{
    // The order of creation matters: the killer has to be updated before the other two for its
    // hook to affect them in the same pass.
    Recorder* killer = Recorded("killer");
    Recorder* victim = Recorded("victim");
    Recorder* later = Recorded("later");
    killer->hooks["Update"] = [killer, victim, later] {
        DestroyImmediate(victim->GetGameObject());
        Destroy(later->GetGameObject());
        // Itself too, then reading through itself: freed only once the callback returns.
        DestroyImmediate(killer->GetGameObject());
        Journal().push_back(killer->Name() + " read after its destruction");
    };
    const Ref<Recorder> laterRef(later);

    Lifecycle::Update();

    // The victim is skipped although it was present when the pass began. The later object still
    // gets its update, because its destruction waits for the end of the frame.
    EXPECT_EQ(0, Count("victim.Update"));
    EXPECT_EQ(1, Count("later.Update"));
    EXPECT_EQ(1, Count("killer read after its destruction"));
    EXPECT_TRUE(laterRef.IsAlive());
    Lifecycle::EndOfFrame();
    EXPECT_FALSE(laterRef.IsAlive());
    // Another pass after all three are gone shows that the dispatch does not call into removed
    // objects.
    Lifecycle::Update();
    EXPECT_EQ(0, engine::SceneManager::ActiveScene()->RootCount());
}

TEST_F(DestroyTest, HandlerDestroyingTheParentOfWhatIsBeingDestroyedRunsEachHandlerOnce)
{
    Recorder* parent = Recorded("parent");
    Recorder* child = Recorded("child", parent->GetTransform());
    Recorded("sibling", child->GetTransform());
    // The handler destroys the parent while the child's own destruction is under way, so the inner
    // call meets the child a second time. The object named "sibling" is in fact below the child.
    child->hooks["OnDisable"] = [parent] { DestroyImmediate(parent->GetGameObject()); };
    Journal().clear();

    DestroyImmediate(child->GetGameObject());

    // The parent goes as well, though the outer call named only the child.
    ExpectEachHandlerOnce({"parent", "child", "sibling"});
    EXPECT_EQ(0, engine::SceneManager::ActiveScene()->RootCount());
}

TEST_F(DestroyTest, ComponentAloneLeavesItsObjectButTheTransformCannot)
{
    Recorder* recorder = Recorded("holder");
    GameObject* holder = recorder->GetGameObject();

    Destroy(recorder);
    Lifecycle::EndOfFrame();

    EXPECT_EQ(nullptr, holder->GetComponent<Recorder>());
    // The one component left is the Transform.
    EXPECT_EQ(1u, holder->Components().size());
    EXPECT_EQ(1, Count("holder.OnDestroy"));
    // The deferred form refuses a Transform at the call itself, just like the immediate one, and
    // does not wait for the end of the frame.
    EXPECT_THROW(DestroyImmediate(holder->GetTransform()), engine::ProgrammingError);
    EXPECT_THROW(Destroy(holder->GetTransform()), engine::ProgrammingError);
}

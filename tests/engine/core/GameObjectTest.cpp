/*
 * Exercises the object tree: component lookup down and up, searches across the scene, child order,
 * reparenting, tags, layers and scene membership. Each test builds a small tree on the SceneTest
 * fixture and compares results by pointer or by the names of the objects found. Inactive objects
 * matter throughout, since lookups pass over them unless an extra true argument asks for them.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTest.h"
#include "engine/core/FindObjects.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/RectTransform.h"

using engine::GameObject;
using engine::Transform;
using Names = std::vector<std::string>;

namespace {

class GameObjectTest : public scene_test::SceneTest {};

struct Marker : engine::Component {};
// Derives from Marker so that the tests can tell lookup by base type from lookup by exact type.
struct SpecialMarker : Marker {};
struct Other : engine::Component {};

template <class T>
Names NamesOf(const std::vector<T*>& components)
{
    Names names;
    // Keeps the order of the input, so comparing the names also checks the order of the search.
    for (const T* component : components) {
        names.push_back(component->Name());
    }
    return names;
}

GameObject* Marked(const std::string& name, Transform* parent = nullptr)
{
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<Marker>();
    return object;
}

} // namespace

TEST_F(GameObjectTest, ChildLookupGoesDepthFirstInChildOrder)
{
    // root { a { a1 (inactive) { a1x }, a2 }, b }
    GameObject* root = GameObject::Create("root");
    GameObject* a = Marked("a", root->GetTransform());
    GameObject* a1 = Marked("a1", a->GetTransform());
    Marked("a1x", a1->GetTransform());
    // Lookups for Marker must find this derived component too, which is why a2 appears in the
    // Marker lists below.
    GameObject::Create("a2", a->GetTransform())->AddComponent<SpecialMarker>();
    Marked("b", root->GetTransform());
    // Hides a1x as well, although a1x itself was not switched off.
    a1->SetActive(false);

    EXPECT_EQ((Names{"a", "a2", "b"}), NamesOf(root->GetComponentsInChildren<Marker>()));
    EXPECT_EQ((Names{"a", "a1", "a1x", "a2", "b"}), NamesOf(root->GetComponentsInChildren<Marker>(true)));
    // The root carries no marker, so the first hit in depth-first order is the one on a.
    EXPECT_EQ(a->GetComponent<Marker>(), root->GetComponentInChildren<Marker>());
    EXPECT_EQ((Names{"a2"}), NamesOf(root->GetComponentsInChildren<SpecialMarker>()));
    // The object the search starts from is not exempt: a1 is inactive, so even its own marker is
    // passed over by default.
    EXPECT_EQ(nullptr, a1->GetComponentInChildren<Marker>());
    EXPECT_NE(nullptr, a1->GetComponentInChildren<Marker>(true));
    EXPECT_EQ(nullptr, root->GetComponentInChildren<Other>(true));
}

TEST_F(GameObjectTest, ParentLookupIsNearestFirstAndIncludesItself)
{
    GameObject* top = Marked("top");
    GameObject* middle = Marked("middle", top->GetTransform());
    GameObject* bottom = Marked("bottom", middle->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", bottom->GetTransform());

    EXPECT_EQ(bottom->GetComponent<Marker>(), leaf->GetComponentInParent<Marker>());
    EXPECT_EQ(bottom->GetComponent<Marker>(), bottom->GetComponentInParent<Marker>());
    EXPECT_EQ((Names{"bottom", "middle", "top"}), NamesOf(leaf->GetComponentsInParent<Marker>()));

    bottom->SetActive(false);
    // With bottom inactive the default search moves on to the next ancestor, and only the flag
    // brings back its own marker.
    EXPECT_EQ(middle->GetComponent<Marker>(), bottom->GetComponentInParent<Marker>());
    EXPECT_EQ(bottom->GetComponent<Marker>(), bottom->GetComponentInParent<Marker>(true));
    // Starts out non-null, so the check below shows that a failed TryGetComponent resets the
    // pointer to null.
    Marker* found = bottom->GetComponent<Marker>();
    EXPECT_FALSE(leaf->GetTransform()->TryGetComponent(found));
    EXPECT_EQ(nullptr, found);
}

TEST_F(GameObjectTest, ObjectsAreFoundInCreationOrderAndInactiveOnesOnlyWhenAsked)
{
    GameObject* hidden = Marked("hidden");
    // Created first and tagged like the others, so any search that forgets to skip inactive
    // objects returns it and fails the checks.
    hidden->SetActive(false);
    hidden->SetTag("Enemy");
    GameObject* first = Marked("first");
    GameObject* second = Marked("second", first->GetTransform());
    second->SetTag("Enemy");
    GameObject* third = Marked("third");
    third->SetTag("Enemy");

    EXPECT_EQ(first->GetComponent<Marker>(), engine::FindFirstObjectByType<Marker>());
    EXPECT_EQ(hidden->GetComponent<Marker>(), engine::FindFirstObjectByType<Marker>(true));
    EXPECT_EQ((Names{"first", "second", "third"}), NamesOf(engine::FindObjectsByType<Marker>()));
    EXPECT_EQ(4u, engine::FindObjectsByType<Marker>(true).size());
    // Three objects carry the tag, but the oldest is inactive, so the second oldest is the first
    // match.
    EXPECT_EQ(second, GameObject::FindWithTag("Enemy"));
    EXPECT_EQ((std::vector<GameObject*>{second, third}), GameObject::FindGameObjectsWithTag("Enemy"));
    EXPECT_EQ(nullptr, GameObject::Find("hidden"));
    EXPECT_EQ(second, GameObject::Find("first/second"));
    EXPECT_EQ(second, GameObject::Find("/first/second"));
    // A leading slash ties the path to a root object, and second is a child of first.
    EXPECT_EQ(nullptr, GameObject::Find("/second"));
    // Both names exist, but each step of a path has to be a direct child of the one before.
    EXPECT_EQ(nullptr, GameObject::Find("third/second"));
}

TEST_F(GameObjectTest, HierarchyKeepsChildOrderAndRejectsCycles)
{
    GameObject* root = GameObject::Create("root");
    Transform* parent = root->GetTransform();
    Transform* a = GameObject::Create("a", parent)->GetTransform();
    Transform* b = GameObject::Create("b", parent)->GetTransform();
    Transform* c = GameObject::Create("c", parent)->GetTransform();
    Transform* deep = GameObject::Create("deep", b)->GetTransform();

    c->SetAsFirstSibling();
    // An index past the end means last place: the order goes from a, b, c to c, a, b and then to
    // c, b, a.
    a->SetSiblingIndex(99);
    EXPECT_EQ(c, parent->GetChild(0));
    EXPECT_EQ(b, parent->GetChild(1));
    EXPECT_EQ(a, parent->GetChild(2));
    EXPECT_EQ(2, a->GetSiblingIndex());
    EXPECT_EQ(deep, parent->Find("b/deep"));
    // Transform::Find follows a path of direct children and does not search deeper levels by name.
    EXPECT_EQ(nullptr, parent->Find("deep"));
    EXPECT_TRUE(deep->IsChildOf(parent));
    // A transform counts as its own child here, which callers have to allow for when they mean
    // strict descent.
    EXPECT_TRUE(deep->IsChildOf(deep));
    EXPECT_FALSE(a->IsChildOf(b));
    // deep sits below b, so this move would close a loop. The later checks rely on the refused
    // call leaving the tree unchanged.
    EXPECT_THROW(b->SetParent(deep), engine::ProgrammingError);
    EXPECT_THROW((void)parent->GetChild(3), engine::ProgrammingError);

    // Detaching makes b a root, placed after the existing one. Its sibling index then counts among
    // the scene's roots, hence 1.
    b->SetParent(nullptr);
    EXPECT_EQ(nullptr, b->Parent());
    EXPECT_EQ(2, parent->ChildCount());
    EXPECT_EQ(1, b->GetSiblingIndex());
    EXPECT_EQ((std::vector<GameObject*>{root, b->GetGameObject()}),
              engine::SceneManager::ActiveScene()->GetRootGameObjects());
}

TEST_F(GameObjectTest, ReparentingUnderAnInactiveObjectDisablesAndBack)
{
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    scene_test::Recorder* moved = scene_test::Recorded("moved");
    // Drops the entries from creating the recorder, leaving only those caused by the two moves.
    Journal().clear();

    // The move under an inactive parent disables the component and the move back enables it. Awake
    // is not repeated.
    moved->GetTransform()->SetParent(off->GetTransform());
    moved->GetTransform()->SetParent(nullptr);

    EXPECT_EQ((std::vector<std::string>{"moved.OnDisable", "moved.OnEnable"}), Journal());
}

TEST_F(GameObjectTest, TagsLayersAndComponentTypes)
{
    GameObject* object = GameObject::CreateUI("panel");
    EXPECT_EQ("Untagged", object->Tag());
    EXPECT_TRUE(object->CompareTag("Untagged"));
    EXPECT_EQ(0, object->Layer());
    object->SetLayer(engine::LayerNames::NameToLayer("UI"));
    EXPECT_EQ(5, object->Layer());
    // Layers run from 0 to 31, so 32 is the first value refused.
    EXPECT_THROW(object->SetLayer(32), engine::ProgrammingError);
    EXPECT_EQ("Water", engine::LayerNames::LayerToName(4));
    EXPECT_EQ(2, engine::LayerNames::NameToLayer("Ignore Raycast"));
    // An unknown layer name gives -1, which is not a valid layer, so callers should check before
    // passing the result on.
    EXPECT_EQ(-1, engine::LayerNames::NameToLayer("Fighters"));

    EXPECT_NE(nullptr, dynamic_cast<engine::RectTransform*>(object->GetTransform()));
    // The transform comes first in the component list and is created with the object, which is why
    // adding another one throws.
    EXPECT_EQ(object->GetTransform(), object->Components().front());
    EXPECT_THROW(object->AddComponent<Transform>(), engine::ProgrammingError);
    Marker* special = object->AddComponent<SpecialMarker>();
    EXPECT_EQ(special, object->GetComponent<Marker>());
    // Unlike GetComponent, the exact type check does not accept a base class.
    EXPECT_TRUE(special->ExactTypeIs<SpecialMarker>());
    EXPECT_FALSE(special->ExactTypeIs<Marker>());
}

TEST_F(GameObjectTest, NewRootsGoToTheActiveSceneAndChildrenToTheirParentsScene)
{
    engine::Scene* first = engine::SceneManager::ActiveScene();
    GameObject* home = GameObject::Create("home");
    engine::Scene* second = engine::SceneManager::CreateScene("second");
    // Decides where new roots go. The child below would land in the second scene anyway, through
    // its parent.
    engine::SceneManager::SetActiveScene(second);
    GameObject* visitor = GameObject::Create("visitor");
    GameObject* child = GameObject::Create("child", visitor->GetTransform());
    // Switching back does not move objects that already exist, so visitor and child are still in
    // the second scene.
    engine::SceneManager::SetActiveScene(first);

    EXPECT_EQ(2, engine::SceneManager::SceneCount());
    EXPECT_EQ(second, child->GetScene());
    // Moving a tree under a parent in another scene takes its descendants along and leaves the
    // second scene without roots.
    visitor->GetTransform()->SetParent(home->GetTransform());
    EXPECT_EQ(first, child->GetScene());
    EXPECT_EQ(0, second->RootCount());

    engine::Log::SetEcho(false);
    // child now lies two levels below home, so it is not a root and the call has no effect on it.
    engine::DontDestroyOnLoad(child);
    engine::DontDestroyOnLoad(home);
    engine::Log::SetEcho(true);
    // Still false after home was marked, so the flag belongs to the object it was set on and is
    // not looked up through the parents.
    EXPECT_FALSE(child->SurvivesSceneLoad());
    EXPECT_TRUE(home->SurvivesSceneLoad());
}

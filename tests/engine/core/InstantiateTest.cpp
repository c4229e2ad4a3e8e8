/*
 * Checks that cloning a template or a live object yields an independent tree whose inner
 * references point into the clone. The fixture reads a coin template from JSON with the help of a
 * fake resolver, and the tests instantiate it or trees built by hand. They cover when Awake runs,
 * where the clone is placed, what happens to references leading out of the tree, and how a failed
 * clone cleans up.
 */
#include "engine/core/Instantiate.h"

#include <gtest/gtest.h>

#include "FakeAssetResolver.h"
#include "SceneTest.h"
#include "TemplateTestComponents.h"
#include "engine/core/FindObjects.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Template.h"

using engine::GameObject;
using engine::Instantiate;
using engine::Quaternion;
using engine::Template;
using engine::Vector3;
using TemplateTesting::Body;
using TemplateTesting::Links;
using TemplateTesting::Spinner;

namespace {

// Holds one example of each reference form: "#body" is a component by its id on the root,
// "Model/Sparkle#TemplateTesting::Spinner" is a child path plus a component type, and the empty
// path is the root itself. The same "Model" path gives an object or a transform, depending on the
// field it fills.
constexpr const char* coinJson = R"({
  "name": "Coin", "tag": "Pickup", "layer": "Water", "active": true,
  "components": [
    { "type": "engine::Transform", "localPosition": [0, 1, 0], "localScale": [2, 2, 2] },
    { "type": "TemplateTesting::Body", "id": "body", "mass": 0.5, "isKinematic": true },
    { "type": "TemplateTesting::Links", "_body": { "ref": "#body" }, "_model": { "ref": "Model" },
      "_spinner": { "ref": "Model/Sparkle#TemplateTesting::Spinner" }, "_root": { "ref": "" },
      "_mesh": { "asset": "Meshes/Coin" }, "_burst": { "asset": "Effects/Burst#TemplateTesting::Spinner" },
      "_points": [{ "ref": "Model" }, { "ref": "Model/Sparkle" }, null] } ],
  "children": [
    { "name": "Model", "components": [{ "type": "engine::Transform", "localEulerAngles": [0, 90, 0] }],
      "children": [
        { "name": "Sparkle", "components": [{ "type": "TemplateTesting::Spinner", "_speed": 3 }], "children": [] } ] } ]
})";

// Leaves out tag, layer, active flag, children and even the transform, so it also checks that a
// template can do without them.
constexpr const char* burstJson =
    R"({ "name": "Burst", "components": [{ "type": "TemplateTesting::Spinner", "_speed": 9 }] })";

// Has no registration, so cloning an object that carries it must fail.
struct Unregistered : engine::Component {};

class InstantiateTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the assets are added before the coin is read,
        // because the coin's JSON names both of them.
        SceneTest::SetUp();
        assets_.Add<engine::Mesh>("Meshes/Coin");
        assets_.Add("Effects/Burst", Template::Read(burstJson, "Effects/Burst.json", &assets_));
        coin_ = Template::Read(coinJson, "Prefabs/Coin.json", &assets_);
    }

    engine::test::FakeAssetResolver assets_;
    std::unique_ptr<Template> coin_;
};

// The path must exist, since the result of Find is used without a null check.
GameObject* Child(const GameObject& object, const char* path)
{
    return object.GetTransform()->Find(path)->GetGameObject();
}

} // namespace

TEST_F(InstantiateTest, TemplateCloneRefersIntoItselfAndAwakeSeesTheWholeTree)
{
    const GameObject& prototype = coin_->Root();
    // Reading a template builds real components but must not awaken them; the same count is
    // checked again after cloning.
    EXPECT_EQ(0, Child(prototype, "Model/Sparkle")->GetComponent<Spinner>()->awakes);

    GameObject* first = Instantiate(*coin_);
    // A second clone shows that the first one neither changed the template nor shares parts with
    // it.
    GameObject* second = Instantiate(*coin_);
    for (GameObject* clone : {first, second}) {
        EXPECT_EQ("Coin(Clone)", clone->Name());
        EXPECT_EQ("Pickup", clone->Tag());
        // The JSON gives the layer by name, and "Water" is layer 4.
        EXPECT_EQ(4, clone->Layer());
        EXPECT_TRUE(clone->ActiveInHierarchy());
        EXPECT_EQ(Vector3(0, 1, 0), clone->GetTransform()->Position());
        EXPECT_EQ(Vector3(2, 2, 2), clone->GetTransform()->LocalScale());
        GameObject* model = Child(*clone, "Model");
        EXPECT_EQ(Quaternion::Euler(0, 90, 0), model->GetTransform()->LocalRotation());
        auto* links = clone->GetComponent<Links>();
        EXPECT_EQ(clone->GetComponent<Body>(), links->_body.Get());
        EXPECT_TRUE(links->_body->isKinematic);
        EXPECT_EQ(model, links->_model.Get());
        EXPECT_EQ(Child(*clone, "Model/Sparkle")->GetComponent<Spinner>(), links->_spinner.Get());
        EXPECT_EQ(clone, links->_root.Get());
        ASSERT_EQ(3u, links->_points.size());
        // The list keeps its order and length: two references redirected into this clone and a
        // null that stays unset.
        EXPECT_EQ(model->GetTransform(), links->_points[0].Get());
        EXPECT_EQ(Child(*clone, "Model/Sparkle")->GetTransform(), links->_points[1].Get());
        EXPECT_FALSE(links->_points[2].IsSet());
        // Assets are shared and not cloned, so each clone points at the very mesh the resolver
        // hands out.
        EXPECT_EQ(assets_.Load("Meshes/Coin", typeid(engine::Mesh)).get(), links->_mesh.Get());
        // Recorded by the component itself, which shows that Awake ran only after the rest of the
        // clone was in place.
        EXPECT_TRUE(links->sawWholeTree);
        EXPECT_EQ(1, links->_spinner->awakes);
    }
    EXPECT_NE(first->GetComponent<Links>()->_spinner, second->GetComponent<Links>()->_spinner);
    EXPECT_EQ(0, Child(prototype, "Model/Sparkle")->GetComponent<Spinner>()->awakes);
}

TEST_F(InstantiateTest, LiveCloneKeepsReferencesOutsideTheTree)
{
    GameObject* target = GameObject::Create("Target");
    GameObject* turret = GameObject::Create("Turret");
    GameObject* barrel = GameObject::Create("Barrel", turret->GetTransform());
    auto* spinner = barrel->AddComponent<Spinner>();
    // Differs from the default, so the check on the clone shows that the enabled flag is copied
    // along.
    spinner->SetEnabled(false);
    auto* links = turret->AddComponent<Links>();
    links->_model = barrel;
    links->_outside = target;
    links->_spinner = spinner;
    // Mixes a target inside the tree with one outside it, so redirecting has to be decided element
    // by element.
    links->_points = {barrel->GetTransform(), target->GetTransform()};

    // Cloning through a component copies its whole object with all children and returns the
    // matching component of the copy.
    Links* cloned = Instantiate(*links);

    GameObject* clone = cloned->GetGameObject();
    EXPECT_EQ("Turret(Clone)", clone->Name());
    GameObject* clonedBarrel = Child(*clone, "Barrel");
    EXPECT_NE(barrel, clonedBarrel);
    EXPECT_EQ(clonedBarrel, cloned->_model.Get());
    EXPECT_EQ(target, cloned->_outside.Get());
    EXPECT_EQ(clonedBarrel->GetComponent<Spinner>(), cloned->_spinner.Get());
    EXPECT_FALSE(cloned->_spinner->Enabled());
    EXPECT_EQ(clonedBarrel->GetTransform(), cloned->_points.at(0).Get());
    EXPECT_EQ(target->GetTransform(), cloned->_points.at(1).Get());
}

TEST_F(InstantiateTest, CloneIsPlacedAsAsked)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    GameObject* holder = GameObject::Create("Holder");
    // Moves the original's world position away from its local one: (0, 0, 5) + (1, 2, 3) = (1, 2,
    // 8). That lets the cases below tell the two apart.
    holder->GetTransform()->SetPosition({0, 0, 5});
    GameObject* original = GameObject::Create("Original", holder->GetTransform());
    original->GetTransform()->SetLocalPosition({1, 2, 3});
    const Quaternion turn = Quaternion::Euler(0, 45, 0);

    // Under the parent at (10, 0, 0), the local pose (1, 2, 3) lands at (11, 2, 3), and the
    // template's (0, 1, 0) at (10, 1, 0). Keeping the world pose gives (1, 2, 8), and an
    // explicitly given pose is taken as world space, so the parent does not shift it.
    const struct {
        const char* name;
        GameObject* clone;
        GameObject* parent;
        Vector3 position;
    } cases[] = {
        {"original world pose", Instantiate(*original), nullptr, {1, 2, 8}},
        {"local pose under parent", Instantiate(*original, parent->GetTransform()), parent, {11, 2, 3}},
        {"world pose kept", Instantiate(*original, parent->GetTransform(), true), parent, {1, 2, 8}},
        {"given pose", Instantiate(*original, Vector3(4, 5, 6), turn, parent->GetTransform()), parent, {4, 5, 6}},
        {"template local pose", Instantiate(*coin_, parent->GetTransform()), parent, {10, 1, 0}},
    };
    for (const auto& c : cases) {
        const engine::Transform* parentTransform = c.parent ? c.parent->GetTransform() : nullptr;
        EXPECT_EQ(parentTransform, c.clone->GetTransform()->Parent()) << c.name;
        EXPECT_EQ(c.position, c.clone->GetTransform()->Position()) << c.name;
    }
    EXPECT_EQ(turn, cases[3].clone->GetTransform()->Rotation());
}

TEST_F(InstantiateTest, ReferenceToATemplateComponentInstantiatesThatTemplate)
{
    GameObject* coin = Instantiate(*coin_);
    const engine::Ref<Spinner>& burst = coin->GetComponent<Links>()->_burst;
    ASSERT_TRUE(burst);
    EXPECT_EQ(9, burst->_speed);
    // The reference leads to the component inside the template, not to a copy, so instantiating
    // the coin has not awakened it.
    EXPECT_EQ(0, burst->awakes);

    Spinner* clone = Instantiate(*burst);

    EXPECT_EQ("Burst(Clone)", clone->GetGameObject()->Name());
    EXPECT_TRUE(clone->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(9, clone->_speed);
    // Only the fresh clone has awakened, once, with the template's speed carried over.
    EXPECT_EQ(1, clone->awakes);
}

TEST_F(InstantiateTest, UnregisteredComponentFailsTheCloneAndLeavesNothing)
{
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Spinner>();
    // Sits one level down, so the failure concerns a child and the clone of the root must not be
    // left behind either.
    GameObject::Create("Child", root->GetTransform())->AddComponent<Unregistered>();
    // Counts inactive objects as well, so a half-built clone that was never activated would still
    // be noticed.
    const std::size_t objects = engine::FindObjectsByType<engine::Object>(true).size();

    EXPECT_THROW(Instantiate(*root), engine::ProgrammingError);

    EXPECT_EQ(objects, engine::FindObjectsByType<engine::Object>(true).size());
}

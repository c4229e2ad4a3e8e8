/*
 * Reads templates from JSON text and writes object trees back to text, checking the prototype, the
 * error messages, the warnings and the round trip. The fixture clears the shared journal, fills an
 * asset resolver with one mesh and one template, and captures warnings for the tests to compare.
 * The round-trip tests build a tree in the scene, write it, read the text and write the result
 * again, so equal texts show that nothing was lost or reordered. The base fixture's teardown
 * destroys the objects left in the scenes.
 */
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include "FakeAssetResolver.h"
#include "LogCapture.h"
#include "SceneTest.h"
#include "TemplateTestComponents.h"
#include "engine/core/ContentError.h"
#include "engine/core/FindObjects.h"
#include "engine/core/JsonText.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TemplateWriter.h"

using engine::GameObject;
using engine::Template;
using TemplateTesting::Body;
using TemplateTesting::Links;
using TemplateTesting::Spinner;

namespace {

// Given as the source name to each Read and Write here, it is the prefix of the expected errors
// and warnings.
constexpr const char* source = "Levels/Stage1.json";

class TemplateTest : public scene_test::SceneTest {
protected:
    // Hides the base SetUp, so it has to call it to clear the journal. Both assets must be in the
    // resolver before a test reads JSON or loads an asset that names them.
    void SetUp() override
    {
        SceneTest::SetUp();
        assets_.Add<engine::Mesh>("Meshes/Coin");
        assets_.Add("Effects/Burst",
                    Template::Read(R"({"name": "Burst", "components": [{"type": "TemplateTesting::Spinner"}]})",
                                   "Effects/Burst.json", &assets_));
    }

    // Every template read through this helper shares the fixture's resolver, so an asset reference
    // resolves to the same object on each read.
    std::unique_ptr<Template> Read(const std::string& json) { return Template::Read(json, source, &assets_); }

    engine::test::FakeAssetResolver assets_;
    engine::test::LogCapture log_;
};

// The path must lead to an existing descendant, because the result of Find is used without a null
// check.
GameObject* Child(const GameObject& object, const char* path)
{
    return object.GetTransform()->Find(path)->GetGameObject();
}

} // namespace

TEST_F(TemplateTest, PrototypeIsAnInactiveTreeOutsideTheScenes)
{
    const auto coin = Read(R"({"name": "Coin", "components": [{"type": "TemplateTesting::Spinner"}],
                               "children": [{"name": "Model", "active": false}]})");
    const GameObject& root = coin->Root();
    // The JSON gives the root no "active" key, so the file's value is true. The prototype root is
    // still held inactive, and RootActive reports the file's value separately.
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_TRUE(coin->RootActive());
    EXPECT_EQ(coin.get(), Template::Owning(root));
    EXPECT_FALSE(Child(root, "Model")->ActiveSelf());
    // Reading a template adds the component without waking it, so the counter in Spinner is still
    // at its initial 0.
    EXPECT_EQ(0, root.GetComponent<Spinner>()->awakes);
    // Searches by name and by type must not reach a prototype, or game code could pick up the
    // template in place of a live object.
    EXPECT_EQ(nullptr, GameObject::Find("Coin"));
    EXPECT_EQ(nullptr, engine::FindFirstObjectByType<Spinner>(true));
    EXPECT_TRUE(engine::FindObjectsByType<Spinner>(true).empty());
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        EXPECT_NE(engine::SceneManager::GetSceneAt(i), root.GetScene());
    }
}

TEST_F(TemplateTest, ErrorsNameTheFileObjectComponentAndField)
{
    // Ends right after "field " so that each case can append the quoted field name and the reason.
    const std::string links = std::string(source) + ": object \"Root\" component \"TemplateTesting::Links\" field ";
    const std::string root = std::string(source) + ": object \"Root\": ";
    // Each case has one mistake and the full expected message. The prefix narrows from the file to
    // the object path, the component and the field, as far as the mistake can be placed. A nested
    // object is named by its path from the root, as in "Root/Enemy", and an array element by its
    // index, as in "_points[0]".
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"name": "Root", "children": [{"name": "Enemy",
            "components": [{"type": "TemplateTesting::Spinner", "_speed": "fast"}]}]})",
         std::string(source) +
             ": object \"Root/Enemy\" component \"TemplateTesting::Spinner\" field \"_speed\": expected a number, "
             "found a string"},
        {R"({"name": "Root", "components": [{"type": "TemplateTesting::Links", "_model": {"ref": "Nope"}}]})",
         links + "\"_model\": there is no object \"Nope\" in this template"},
        {R"({"name": "Root", "components": [{"type": "TemplateTesting::Links", "_body": {"ref": "Model"}}],
            "children": [{"name": "Model"}]})",
         links + "\"_body\": \"Model\" is a engine::GameObject, expected a TemplateTesting::Body"},
        {R"({"name": "Root", "components": [{"type": "TemplateTesting::Links", "_body": {"ref": "#nobody"}}]})",
         links + "\"_body\": no component has the id \"nobody\""},
        {R"({"name": "Root", "components": [{"type": "TemplateTesting::Links",
            "_burst": {"asset": "Effects/Burst#TemplateTesting::Body"}}]})",
         links + "\"_burst\": \"Burst\" has no TemplateTesting::Body"},
        {R"({"name": "Root", "components": [{"type": "TemplateTesting::Links", "_points": [{"ref": 3}]}]})",
         links + "\"_points[0]\": expected an object path, found a number"},
        {R"({"name": "Root", "components": [{"type": "TemplateTesting::Shaped", "_form": 1}]})",
         std::string(source) + ": object \"Root\" component \"TemplateTesting::Shaped\" field \"_form\": 1 names no "
                               "TemplateTesting::Form"},
        {R"({"name": "Root", "components": [{"type": "Game::Nope"}]})",
         root + "\"Game::Nope\" is no registered component type"},
        {R"({"name": "Root", "components": [{"type": "TemplateTesting::Body", "id": "a"},
            {"type": "TemplateTesting::Body", "id": "a"}]})",
         std::string(source) + ": object \"Root\" component \"TemplateTesting::Body\": the id \"a\" is taken"},
        {R"({"name": "Root", "components": [{"type": "engine::Transform"}, {"type": "engine::RectTransform"}]})",
         root + "more than one transform"},
        {R"({"name": "Root", "layer": "Lava"})", root + "there is no layer \"Lava\""},
        {R"({"name": "Root", "layer": 32})", root + "expected \"layer\" to be a layer name or 0..31, found 32"},
        {R"({"name": "Root", "components": {}})", root + "expected \"components\" to be an array, found an object"},
        {R"({"name": "Root", "active": "yes"})", root + "expected \"active\" to be a boolean, found a string"},
        {R"({"name": "Root", "components": [3]})", root + "expected each component to be an object with a \"type\""},
        {R"({"name": "Root", "children": [[]]})", root + "expected each child to be an object, found an array"},
        {R"([])", std::string(source) + ": expected an object, found an array"},
    };
    // Taken before the loop, so that a failed read that leaves GameObjects behind in a scene shows
    // up as a changed count.
    const std::size_t objects = engine::FindObjectsByType<GameObject>(true).size();
    for (const auto& c : cases) {
        try {
            Read(c.json);
            // Reached only if Read did not throw. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::ContentError& error) {
            // The whole text is compared, so rewording a message in the reader means changing its
            // case here too.
            EXPECT_EQ(c.message, error.what());
        }
        EXPECT_EQ(objects, engine::FindObjectsByType<GameObject>(true).size()) << c.json;
    }
}

TEST_F(TemplateTest, NamedEnumFieldsTakeTheirNamesAndNamedNumbers)
{
    // Form has the values 0 and 2 only. The name "Square" and the number 2 give the same value,
    // while 1 is rejected in the error cases above. Neither root has a name, which the reader
    // accepts.
    const auto byName = Read(R"({"components": [{"type": "TemplateTesting::Shaped", "_form": "Square"}]})");
    const auto byNumber = Read(R"({"components": [{"type": "TemplateTesting::Shaped", "_form": 2}]})");
    EXPECT_EQ(TemplateTesting::Form::Square, byName->Root().GetComponent<TemplateTesting::Shaped>()->_form);
    EXPECT_EQ(TemplateTesting::Form::Square, byNumber->Root().GetComponent<TemplateTesting::Shaped>()->_form);
}

TEST_F(TemplateTest, UnknownKeysWarnOnceAndMissingFieldsKeepDefaults)
{
    // Both objects carry the unknown key "colour" and the unknown field "_old", yet only the first
    // of each is reported, under Root. The known field "mass" beside "_old" in A is still read.
    const auto read = Read(R"({"name": "Root", "colour": "red",
        "components": [{"type": "TemplateTesting::Body", "_old": 1}],
        "children": [{"name": "A", "colour": "blue",
                      "components": [{"type": "TemplateTesting::Body", "_old": 2, "mass": 3}]}]})");
    // Root's Body has no "mass" in the JSON and keeps the 1 from its initializer.
    EXPECT_EQ(1, read->Root().GetComponent<Body>()->mass);
    EXPECT_EQ(3, Child(read->Root(), "A")->GetComponent<Body>()->mass);
    const std::vector<std::string> expected = {
        std::string(source) + ": object \"Root\": unknown key \"colour\" ignored",
        std::string(source) + ": object \"Root\" component \"TemplateTesting::Body\": unknown field \"_old\" ignored",
    };
    EXPECT_EQ(expected, log_.warnings);
}

TEST_F(TemplateTest, WrittenTreeReadsBackAsTheSameTree)
{
    // A root of its own, not part of the tree being written, so the file has no path for it.
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    root->SetTag("Boss");
    root->SetLayer(12);
    root->GetTransform()->SetLocalPosition({0, 0.1f, 0});
    root->AddComponent<Body>()->mass = 2;
    // A second component of the same type on the same object, so a reference to it cannot be told
    // from the first by type alone.
    Body* second = root->AddComponent<Body>();
    second->mass = 3;
    auto* links = root->AddComponent<Links>();
    // Two siblings are called "Arm". The first is inactive and the second is the one referred to,
    // so a name alone would be ambiguous here too.
    GameObject::Create("Arm", root->GetTransform())->SetActive(false);
    GameObject* arm = GameObject::Create("Arm", root->GetTransform());
    auto* hand = GameObject::Create("Hand", arm->GetTransform())->AddComponent<Spinner>();
    hand->_speed = 0.25f;
    hand->SetEnabled(false);
    GameObject* panelObject = GameObject::CreateUI("Panel", root->GetTransform());
    // The cast relies on CreateUI giving the object a RectTransform.
    auto* panel = static_cast<engine::RectTransform*>(panelObject->GetTransform());
    panel->SetAnchorMin({0, 0.5f});
    links->_body = second;
    links->_model = arm;
    links->_spinner = hand;
    links->_root = root;
    links->_outside = outside;
    links->_mesh = static_cast<engine::Mesh*>(assets_.Load("Meshes/Coin", typeid(engine::Mesh)).get());
    const auto burst = std::static_pointer_cast<Template>(assets_.Load("Effects/Burst", typeid(Template)));
    links->_burst = burst->Root().GetComponent<Spinner>();
    // A RectTransform and the root's plain Transform go into one list of Transform references, so
    // the list must keep both order and concrete type.
    links->_points = {panel, root->GetTransform()};

    // This write reports the reference to Outside and stores null in its place.
    const std::string text = Template::Write(*root, source, &assets_);
    const auto read = Read(text);

    // In the tree just read, _outside is already null, so this second write adds no warning and
    // must give the same text.
    EXPECT_EQ(text, Template::Write(read->Root(), source, &assets_));
    const GameObject& copy = read->Root();
    const auto* readLinks = copy.GetComponent<Links>();
    // Index 1 is the second Body, so the reference did not fall back to the first one.
    EXPECT_EQ(copy.GetComponents<Body>().at(1), readLinks->_body.Get());
    // Child 0 is the inactive Arm and child 1 is its namesake that _model was set to.
    EXPECT_EQ(copy.GetTransform()->GetChild(1)->GetGameObject(), readLinks->_model.Get());
    EXPECT_EQ(readLinks->_model->GetTransform()->GetChild(0)->GetComponent<Spinner>(), readLinks->_spinner.Get());
    EXPECT_FALSE(readLinks->_spinner->Enabled());
    EXPECT_EQ(0.25f, readLinks->_spinner->_speed);
    // The reference to the root must now point into the tree that was read, not at the scene
    // object it was written from.
    EXPECT_EQ(&copy, readLinks->_root.Get());
    EXPECT_FALSE(readLinks->_outside.IsSet());
    // Assets are compared by identity: both trees refer to the one mesh held by the resolver.
    EXPECT_EQ(links->_mesh, readLinks->_mesh);
    EXPECT_EQ(links->_burst, readLinks->_burst);
    EXPECT_EQ(12, copy.Layer());
    EXPECT_FALSE(copy.GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
    const auto* readPanel = static_cast<engine::RectTransform*>(readLinks->_points.at(0).Get());
    EXPECT_EQ(engine::Vector2(0, 0.5f), readPanel->AnchorMin());
    EXPECT_EQ(copy.GetTransform(), readLinks->_points.at(1).Get());
    // Exactly one warning after two writes and one read: the one for _outside from the first
    // write.
    EXPECT_EQ(std::vector<std::string>{std::string(source) +
                                       ": object \"Root\" component \"TemplateTesting::Links\" field \"_outside\": "
                                       "refers to an object this file cannot name; written as null"},
              log_.warnings);

    // This local type is not registered, so the writer has no name to store for it and must throw
    // instead of dropping the component.
    struct Unregistered : engine::Component {};
    GameObject::Create("Odd", root->GetTransform())->AddComponent<Unregistered>();
    EXPECT_THROW(Template::Write(*root, source, &assets_), engine::ContentError);
}

TEST_F(TemplateTest, CompactTemplateLeavesOutDefaultsAndReadsBackAsTheSameTree)
{
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Body>()->mass = 2;
    // Stays at its defaults throughout, yet it must still be written, because _body refers to it.
    Body* plain = root->AddComponent<Body>();
    auto* links = root->AddComponent<Links>();
    GameObject* arm = GameObject::Create("Arm", root->GetTransform());
    arm->GetTransform()->SetLocalPosition({0, 0.5f, 0});
    arm->SetActive(false);
    auto* hand = GameObject::Create("Hand", arm->GetTransform())->AddComponent<Spinner>();
    hand->SetEnabled(false);
    GameObject::CreateUI("Panel", root->GetTransform());
    links->_body = plain;
    links->_spinner = hand;
    links->_model = arm;
    links->_points = {hand->GetTransform()};

    const std::string compact = engine::JsonText::Write(
        engine::TemplateWriter(*root, source, &assets_, engine::TemplateWriter::Mode::Compact).Write(true),
        engine::JsonText::Style::Compact);
    const auto read = Read(compact);

    // Both trees are written in full form for the comparison, so a default that was left out and
    // then restored differently would show.
    EXPECT_EQ(Template::Write(*root, source, &assets_), Template::Write(read->Root(), source, &assets_));
    // The first newline is the last character, so the whole template is on one line.
    EXPECT_EQ(compact.size() - 1, compact.find('\n'));
    EXPECT_EQ(std::string::npos, compact.find(' '));
    // These texts belong to values that equal their defaults, such as a _speed of 0. "Hand#" would
    // mean that the reference to the only Spinner on Hand carried a needless suffix.
    for (const char* absent : {"isKinematic", "Untagged", "\"layer\"", "\"children\":[]", "_speed", "Hand#"}) {
        EXPECT_EQ(std::string::npos, compact.find(absent)) << absent;
    }
    // Values that differ from the defaults have to stay, such as a mass of 2 against 1. So does
    // the transform's type, or Panel would read back with a plain Transform.
    for (const char* present : {"\"mass\":2", "\"active\":false", "\"enabled\":false", "engine::RectTransform"}) {
        EXPECT_NE(std::string::npos, compact.find(present)) << present;
    }
    // The unset references in Links are no cause for a warning, unlike a set one that cannot be
    // named.
    EXPECT_TRUE(log_.warnings.empty());
}

/*
 * Loads scenes from the fixtures directory that contain template instances, and checks how
 * references between objects are wired. Link components point at one another, so comparing targets
 * by address shows whether a reference stayed inside its own instance. The first test walks a good
 * scene, then writes part of it out and reads it back. The second loads broken scenes and looks
 * for the file, object path and template chain in the captured errors.
 */
#include "engine/scenes/SceneFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace ScenesTesting {

// A labelled reference to another link.
class Link : public engine::Behaviour {
public:
    std::string label;
    engine::Ref<Link> target;

    // The same two names serve when a template is read and when it is written, so a renamed field
    // would no longer match the files.
    void Fields(engine::FieldVisitor& v) override
    {
        v.Field("label", label);
        v.Field("target", target);
    }
};

} // namespace ScenesTesting

PENMARROW_REGISTER_COMPONENT(ScenesTesting::Link);

using engine::GameObject;
using engine::Resources;
using engine::SceneManager;
using ScenesTesting::Link;

namespace {

class SceneFileTest : public testing::Test {
protected:
    AuthoredAssetsScope fixtures_{std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/scenes/fixtures"};
    engine::test::LogCapture log_;
};

// Throws when the path leads nowhere, so a test fails with the path in the message rather than on
// a null pointer.
GameObject& Child(const GameObject& object, const char* path)
{
    engine::Transform* found = object.GetTransform()->Find(path);
    if (found == nullptr) {
        throw std::runtime_error(std::string("no child ") + path);
    }
    return *found->GetGameObject();
}

// An empty path means the object itself. Where an object has several Links, this gives a single
// one; Pointer is therefore read with GetComponents.
Link* LinkOf(const GameObject& object, const char* path = "")
{
    return (*path ? Child(object, path) : object).GetComponent<Link>();
}

// The instance's own links point at each other, not into another instance of the template.
void ExpectWiredInside(const GameObject& instance)
{
    SCOPED_TRACE(instance.Name());
    Link* root = LinkOf(instance);
    Link* button = LinkOf(instance, "Button");
    // These asserts leave just this helper when they fail; the calling test carries on.
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(button, root->target.Get());
    EXPECT_EQ(root, button->target.Get());
}

} // namespace

TEST_F(SceneFileTest, InstancesOfATemplateAreWiredInsideThemselvesAndReachedByPath)
{
    ASSERT_NE(nullptr, SceneManager::LoadScene("TwoPanels"));
    // The streamed front() is evaluated only if the expectation fails, so it does not touch an
    // empty list.
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
    const std::vector<GameObject*> roots = SceneManager::ActiveScene()->GetRootGameObjects();
    ASSERT_EQ(2u, roots.size());
    const GameObject& hud = *roots[0];
    ASSERT_EQ(3, hud.GetTransform()->ChildCount());
    // Both children carry the Panel template's Link and Button but differ in name, position and
    // active flag, so what is set on one instance must not show in the other.
    const GameObject& panel = *hud.GetTransform()->GetChild(0)->GetGameObject();
    const GameObject& moved = *hud.GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ("Panel", panel.Name());
    EXPECT_EQ("Moved", moved.Name());
    EXPECT_EQ(engine::Vector3(1, 2, 3), panel.GetTransform()->LocalPosition());
    EXPECT_EQ(engine::Vector3(5, 0, 0), moved.GetTransform()->LocalPosition());
    EXPECT_TRUE(panel.ActiveInHierarchy());
    EXPECT_FALSE(moved.ActiveSelf());
    // Switching off the instance's root leaves the child's own flag alone.
    EXPECT_TRUE(Child(moved, "Button").ActiveSelf());
    ExpectWiredInside(panel);
    ExpectWiredInside(moved);
    // A template holding an instance of another, as a root of the scene.
    const GameObject& window = *roots[1];
    EXPECT_EQ("Loose", window.Name());
    EXPECT_TRUE(window.ActiveSelf());
    ExpectWiredInside(Child(window, "Inset"));
    // The window's link reaches through the nested instance to a button two levels down.
    EXPECT_EQ(LinkOf(window, "Inset/Button"), LinkOf(window)->target.Get());

    // Moved and Panel both have a Button, so this fails if the path from Hud is resolved in the
    // wrong instance.
    EXPECT_EQ(LinkOf(moved, "Button"), LinkOf(hud)->target.Get());
    const std::vector<Link*> pointer = Child(hud, "Pointer").GetComponents<Link>();
    ASSERT_EQ(2u, pointer.size());
    EXPECT_EQ(LinkOf(panel), pointer[0]->target.Get());
    EXPECT_EQ(LinkOf(hud), pointer[1]->target.Get()); // the file's own "#self", not the template's

    // Written out, an instance is a plain subtree that reads back wired the same way.
    const std::string written = engine::Template::Write(hud, "Hud.json", &Resources::Assets());
    EXPECT_EQ(std::string::npos, written.find("\"template\""));
    const auto reread = engine::Template::Read(written, "Hud.json", &Resources::Assets());
    const GameObject& copy = reread->Root();
    ExpectWiredInside(Child(copy, "Panel"));
    ExpectWiredInside(Child(copy, "Moved"));
    // Links that cross from Hud into an instance survive the round trip as well, now pointing into
    // the copy.
    EXPECT_EQ(LinkOf(copy, "Moved/Button"), LinkOf(copy)->target.Get());
    EXPECT_EQ(engine::Vector3(5, 0, 0), Child(copy, "Moved").GetTransform()->LocalPosition());
}

// The chain in brackets lists the templates being loaded, outermost first. For LoopA -> LoopB ->
// LoopA the error names LoopB.json, because that file holds the instance that closes the circle.
TEST_F(SceneFileTest, BadTemplateInstancesFailTheSceneNamingFilePathAndChain)
{
    const struct {
        const char* scene;
        std::vector<std::string> named;
    } cases[] = {
        {"MissingTemplate",
         {"Scenes/MissingTemplate.json: object \"Hud/Lost\": cannot load the template \"Embedded/Nowhere\" "
          "(Embedded/Nowhere)"}},
        {"SelfContaining",
         {"Resources/Embedded/Loop.json: object \"Loop/Inner/Embedded/Loop\": the template \"Embedded/Loop\" "
          "contains itself (Embedded/Loop -> Embedded/Loop)",
          "Scenes/SelfContaining.json: object \"Hud/Embedded/Loop\""}},
        {"MutualTemplates",
         {"Resources/Embedded/LoopB.json: object \"B/Embedded/LoopA\": the template \"Embedded/LoopA\" contains "
          "itself (Embedded/LoopA -> Embedded/LoopB -> Embedded/LoopA)",
          "Scenes/MutualTemplates.json"}},
        {"TemplateWithTag",
         {"Scenes/TemplateWithTag.json: object \"Hud/Embedded/Panel\": unknown key \"tag\" in the instance of "
          "\"Embedded/Panel\" (Embedded/Panel)"}},
    };
    // Taken before the loop, since a failed load must leave the active scene with the same number
    // of roots.
    const int roots = SceneManager::ActiveScene()->RootCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Cleared for each case so that text left by an earlier scene cannot satisfy the search.
        log_.errors.clear();
        EXPECT_EQ(nullptr, SceneManager::LoadScene(c.scene));
        EXPECT_EQ(roots, SceneManager::ActiveScene()->RootCount());
        // The messages are joined because a case may expect fragments from more than one of them,
        // as SelfContaining does.
        std::string all;
        for (const std::string& error : log_.errors) {
            all += error + "\n";
        }
        for (const std::string& part : c.named) {
            EXPECT_NE(std::string::npos, all.find(part)) << all;
        }
    }
}

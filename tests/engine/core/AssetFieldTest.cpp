/*
 * Checks how component fields that refer to assets are read from template JSON, carried to clones
 * and written back as JSON. Every test starts from a fake resolver that holds one mesh and one
 * template, and reads text whose Holder component names them by path. Two tests then compare the
 * pointers in the fields with what the resolver or the template gives out. The last one feeds in
 * values that fit no asset and looks at the error text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeAssetResolver.h"
#include "LogCapture.h"
#include "SceneTest.h"
#include "TemplateTestComponents.h"
#include "engine/core/ContentError.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Json.h"
#include "engine/core/Template.h"

using engine::GameObject;
using engine::Template;
using TemplateTesting::Holder;
using TemplateTesting::Spinner;

namespace {

constexpr const char* source = "Props/Crate.json";

// The part after '#' picks a component of the named template:
// "Effects/Burst#TemplateTesting::Spinner" gives the Spinner on its root, while the bare path
// gives the template itself. The null in _meshes is kept as an empty slot.
constexpr const char* crate = R"({"name": "Crate", "components": [{"type": "TemplateTesting::Holder",
    "_mesh": {"asset": "Meshes/Crate"}, "_burst": {"asset": "Effects/Burst#TemplateTesting::Spinner"},
    "_prefab": {"asset": "Effects/Burst"}, "_meshes": [{"asset": "Meshes/Crate"}, null]}]})";

class AssetFieldTest : public scene_test::SceneTest {
protected:
    // A resolver of its own, so a test can drop every holder but the objects.
    static std::unique_ptr<engine::test::FakeAssetResolver> Assets()
    {
        auto assets = std::make_unique<engine::test::FakeAssetResolver>();
        assets->Add<engine::Mesh>("Meshes/Crate");
        assets->Add("Effects/Burst", Template::Read(R"({"name": "Burst", "components": [
                                                         {"type": "TemplateTesting::Spinner", "_speed": 4}]})",
                                                    "Effects/Burst.json", assets.get()));
        return assets;
    }

    engine::test::LogCapture log_;
};

} // namespace

TEST_F(AssetFieldTest, ClonesHoldTheirAssetsAfterTemplateAndResolverAreGone)
{
    // Weak pointers watch the two assets without keeping them alive, so they expire as soon as the
    // last owner lets go.
    std::weak_ptr<engine::Object> mesh;
    std::weak_ptr<engine::Object> burst;
    GameObject* clone = nullptr;
    {
        // The resolver and the prototype live only in this block. After its closing brace, the
        // fields of the clone are all that can still own the assets.
        const auto assets = Assets();
        mesh = assets->Load("Meshes/Crate", typeid(engine::Mesh));
        burst = assets->Load("Effects/Burst", typeid(Template));
        const auto prototype = Template::Read(crate, source, assets.get());
        clone = engine::Instantiate(*prototype);
    }
    // These stop the test on failure, because the checks below use the locked pointers.
    ASSERT_FALSE(mesh.expired());
    ASSERT_FALSE(burst.expired());
    const auto* holder = clone->GetComponent<Holder>();
    EXPECT_EQ(mesh.lock().get(), holder->_mesh.get());
    // Two fields that name the same path share one mesh instead of getting a copy each.
    EXPECT_EQ(holder->_mesh, holder->_meshes.at(0));
    EXPECT_EQ(nullptr, holder->_meshes.at(1));
    const auto* burstTemplate = static_cast<const Template*>(burst.lock().get());
    // _burst points at the Spinner inside the loaded template, not at a clone of it.
    EXPECT_EQ(burstTemplate->Root().GetComponent<Spinner>(), holder->_burst.get());
    EXPECT_EQ(4.0f, holder->_burst->_speed);
    EXPECT_EQ(burstTemplate, holder->_prefab.get());

    // The clone held the last references, so destroying it at once must also release both assets
    // without waiting for the end of a frame.
    engine::DestroyImmediate(clone);
    EXPECT_TRUE(mesh.expired());
    EXPECT_TRUE(burst.expired());
}

TEST_F(AssetFieldTest, WritingNamesEachAssetByPathAndAnAssetMadeInCodeAsNull)
{
    const auto assets = Assets();
    const auto prototype = Template::Read(crate, source, assets.get());
    GameObject* live = engine::Instantiate(prototype->Root());
    // This mesh was never added to the resolver, so there is no path to write for it. It goes into
    // the slot that was null in the file.
    live->GetComponent<Holder>()->_meshes.at(1) = std::make_shared<engine::Mesh>();

    const std::string text = Template::Write(*live, source, assets.get());

    const auto expected = engine::Json::parse(R"({"_mesh": {"asset": "Meshes/Crate"},
        "_burst": {"asset": "Effects/Burst#TemplateTesting::Spinner"}, "_prefab": {"asset": "Effects/Burst"},
        "_meshes": [{"asset": "Meshes/Crate"}, null]})");
    // The Holder is at index 1 because the object's Transform is written before it, although the
    // crate text lists none.
    const engine::Json written = engine::Json::parse(text)["components"][1];
    // Only the keys listed in expected are compared, so other members of the written component do
    // not matter here.
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(value, written[key]) << key;
    }
    // Comparing the whole list also proves that the path-backed fields gave no warning.
    EXPECT_EQ(std::vector<std::string>{std::string(source) +
                                       ": object \"Crate(Clone)\" component \"TemplateTesting::Holder\" field "
                                       "\"_meshes[1]\": holds an asset that was not loaded as a resource; "
                                       "written as null"},
              log_.warnings);
    // Reading the written text with the same resolver must lead to the very same Spinner, which
    // shows that the '#' form survives a round trip.
    EXPECT_EQ(prototype->Root().GetComponent<Holder>()->_burst,
              Template::Read(text, source, assets.get())->Root().GetComponent<Holder>()->_burst);
}

TEST_F(AssetFieldTest, AnAssetFieldNamingNoFittingAssetIsAnErrorNamingTheField)
{
    // The value is raw JSON that is pasted into the text, and the message is only a fragment of
    // the expected error.
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    // The rows cover a path that does not exist, a template where a mesh is wanted, a component
    // type the template lacks, and two values of the wrong JSON shape.
    const Case cases[] = {
        {"_mesh", R"({"asset": "Meshes/Missing"})", "there is no asset \"Meshes/Missing\""},
        {"_mesh", R"({"asset": "Effects/Burst"})", "expected a engine::Mesh"},
        {"_burst", R"({"asset": "Effects/Burst#TemplateTesting::Body"})", "has no TemplateTesting::Body"},
        {"_mesh", R"({"ref": ""})", "expected {\"asset\": path} or null"},
        {"_mesh", R"("Meshes/Crate")", "expected {\"asset\": path} or null"},
    };
    const auto assets = Assets();
    for (const Case& c : cases) {
        // The raw string ends with the opening quote of the key, so the first row gives "_mesh":
        // {"asset": "Meshes/Missing"} inside the component.
        const std::string text =
            std::string(R"({"name": "Crate", "components": [{"type": "TemplateTesting::Holder", ")") + c.field +
            "\": " + c.value + "}]}";
        try {
            Template::Read(text, source, assets.get());
            // Reached only when Read did not throw. It records a failure and lets the remaining
            // rows run.
            ADD_FAILURE() << c.value << " was read";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(std::string::npos, message.find(std::string("field \"") + c.field + "\"")) << message;
            EXPECT_NE(std::string::npos, message.find(c.message)) << message;
        }
    }
}

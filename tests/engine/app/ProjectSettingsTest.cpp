/*
 * Checks how project settings turn into layer names, ignored collision pairs and sorting layers.
 * LoadAndApply covers the shipped file and the case where there is none, while Read builds
 * settings from a piece of JSON so that Apply can be tested alone. The results are looked up
 * through static functions of LayerNames, Physics and SortingLayer. Because that state outlives a
 * test, the tests that ignore a collision pair allow it again at their end.
 */
#include "engine/app/ProjectSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AuthoredAssetsScope.h"
#include "engine/core/ContentError.h"
#include "engine/core/LayerNames.h"
#include "engine/physics/Physics.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/ui/SortingLayer.h"

using engine::ProjectSettings;

namespace {

// The text in fields is placed after a comma inside the object, so it must hold at least one
// field. The result is null if the asset read is of another type.
std::unique_ptr<ProjectSettings> Read(const std::string& fields)
{
    std::unique_ptr<engine::DataAsset> asset =
        engine::DataAsset::Read("{\"type\": \"engine::ProjectSettings\", " + fields + "}", "Settings.json", nullptr);
    return std::unique_ptr<ProjectSettings>(dynamic_cast<ProjectSettings*>(asset.release()));
}

TEST(ProjectSettings, TheShippedFileNamesTheGameLayersAndKeepsPartsFromTouchingEachOther)
{
    ASSERT_TRUE(ProjectSettings::LoadAndApply());
    const struct {
        int index;
        const char* name;
    } layers[] = {{8, "Stage"},     {9, "DestructibleVoxelPartMesh"}, {10, "CharacterBounds"},
                  {11, "Ragdoll"}, {13, "StageWall"},                 {14, "StageObstacle"}};
    for (const auto& layer : layers) {
        EXPECT_EQ(layer.index, engine::LayerNames::NameToLayer(layer.name)) << layer.name;
    }
    // Layer 9 ignores itself, so parts pass through each other, but it still collides with layer
    // 0.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(9, 0));
    EXPECT_EQ(0, engine::SortingLayer::GetLayerValueFromName("Default"));
    // The fight overlays draw over the tool bar and the windows.
    EXPECT_GT(engine::SortingLayer::GetLayerValueFromName("UIOverlay"), 0);
    // Collisions within layer 9 are allowed again for tests that run later in this process.
    engine::Physics::IgnoreLayerCollision(9, 9, false);
}

TEST(ProjectSettings, ContentWithoutTheFileKeepsTheEngineLayers)
{
    const TemporaryDirectory assets;
    // The scope is declared after the folder, so it ends before the folder is deleted.
    const AuthoredAssetsScope scope(assets.Path());
    // A missing file is reported by the return value, not by an exception.
    EXPECT_FALSE(ProjectSettings::LoadAndApply());
    EXPECT_EQ(-1, engine::LayerNames::NameToLayer("Stage"));
}

TEST(ProjectSettings, BadEntriesAreContentErrorsNamingFileAndEntryAndApplyNothing)
{
    // Of two clashing entries the later one is blamed, whether they share a name or an index.
    // Indices 7 and 32 are out of range, while 8 in the shipped file and 30 in the next test are
    // accepted. In the last case the layer itself is fine and only the pair names an unknown one.
    const struct {
        const char* fields;
        const char* entry;
    } cases[] = {
        {R"("layers": [{"index": 20, "name": "A"}, {"index": 21, "name": "A"}])", "Settings.json: layers[1]"},
        {R"("layers": [{"index": 20, "name": "A"}, {"index": 20, "name": "B"}])", "Settings.json: layers[1]"},
        {R"("layers": [{"index": 20, "name": "Default"}])", "Settings.json: layers[0]"},
        {R"("layers": [{"index": 7, "name": "A"}])", "Settings.json: layers[0]"},
        {R"("layers": [{"index": 32, "name": "A"}])", "Settings.json: layers[0]"},
        {R"("layers": [{"index": 20, "name": "A"}], "nonCollidingLayers": [{"layer1": "A", "layer2": "Nowhere"}])",
         "Settings.json: nonCollidingLayers[0]"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<ProjectSettings> settings = Read(c.fields);
        // The bad entries still read without trouble. It is Apply that must refuse them.
        ASSERT_NE(nullptr, settings);
        try {
            settings->Apply("Settings.json");
            ADD_FAILURE() << c.fields;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(0u, std::string(error.what()).find(c.entry)) << error.what();
        }
        // Several cases hold a valid "A" before the bad entry, so everything has to be checked
        // before the first name is set.
        EXPECT_EQ(-1, engine::LayerNames::NameToLayer("A")) << c.fields;
    }
}

TEST(ProjectSettings, PairsMayNameEngineLayersAndSortingLayersKeepTheirOrder)
{
    const std::unique_ptr<ProjectSettings> settings = Read(
        R"("layers": [{"index": 30, "name": "Far"}], "nonCollidingLayers": [{"layer1": "Far", "layer2": "Default"}],
                "sortingLayers": ["Default", "Back", "Front"])");
    settings->Apply("Settings.json");
    EXPECT_EQ(30, engine::LayerNames::NameToLayer("Far"));
    // The file names the pair as Far and Default, 30 and 0. Asking for 0 and 30 shows that the
    // order within a pair does not matter.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(0, 30));
    // Only the order is checked, not the values: a name later in the list gets a higher one.
    EXPECT_LT(engine::SortingLayer::GetLayerValueFromName("Back"),
              engine::SortingLayer::GetLayerValueFromName("Front"));
    engine::Physics::IgnoreLayerCollision(0, 30, false);
}

} // namespace

/*
 * Uses ContentWalk to prove two things about the assets: that what the game reaches loads without
 * a fault, and that broken content is reported in full. WalkTheGame feeds the walk its starting
 * points, from which it follows references by itself. The second test edits a temporary copy of
 * the assets with Replace, walks one table and matches the faults with HasFault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentWalk.h"
#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/platform/Files.h"
#include "game/behaviours/Sound/SoundList.h"
#include "game/flow/AbTests.h"

using ContentTesting::ContentWalk;

namespace {

// The whole shipped game as the game reaches it: the main scene, the table of every A/B group
// that ships and the playable edition's table, and the sounds the code plays by name.
void WalkTheGame(ContentWalk& walk)
{
    walk.Scene("MainScene");
    Game::AbTests tests;
    // Slots can be null. Those with the LevelTable prefix hold values that are themselves table
    // names, so a group added there is walked without a change here.
    for (const auto& slot : tests.CreateEntries()) {
        if (slot && slot->prefix == "LevelTable") {
            for (const std::string& group : slot->values) {
                walk.Table(group);
            }
        }
    }
    walk.Table("PlayableDemo");
    using Game::SoundList;
    for (const std::string& name : {std::string(SoundList::LEVEL_COMPLETE), std::string(SoundList::LASER_BOOM),
                                   std::string(SoundList::LASER_FUN), std::string(SoundList::LASER_SMALL),
                                   SoundList::LASER_SHOT, SoundList::SHIELD_ATTACK, SoundList::EXPLOSION}) {
        // The first argument is just the label a fault shows as the user of the sound.
        walk.Sound("Game::SoundList", name);
    }
}

// Changes the first match only. The search texts in use keep their JSON quotes, so a longer name
// that merely begins the same way is not hit. A failed ASSERT leaves this helper, not the calling
// test.
void Replace(const TemporaryAssetsRoot& root, const std::string& file, const std::string& from, const std::string& to)
{
    const std::filesystem::path path = root.Path() / file;
    std::string text = engine::Files::ReadAllText(path).contents;
    const std::size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << file << " holds no " << from;
    text.replace(at, from.size(), to);
    root.Write(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// All words must stand in one and the same fault; words spread over several faults do not count.
bool HasFault(const ContentWalk& walk, const std::vector<std::string>& words)
{
    return std::any_of(walk.Faults().begin(), walk.Faults().end(), [&](const std::string& fault) {
        return std::all_of(words.begin(), words.end(),
                           [&](const std::string& word) { return fault.find(word) != std::string::npos; });
    });
}

} // namespace

TEST(ContentTest, EverythingTheGameReachesLoadsCleanlyAndEverySoundHasAClip)
{
    ContentWalk walk;
    WalkTheGame(walk);
    EXPECT_TRUE(walk.Faults().empty()) << walk.Report();
    // The walk really went down to the levels, their environments and the generated fighters.
    for (const char* file : {"Resources/Levels/Level_2.json", "Scenes/EnvironmentA.json", "Scenes/EnvironmentB.json",
                             "Resources/CameraControllers/CameraController_Default.json",
                             "Resources/UI/ToolContainers/UIToolContainer_v94.json",
                             "Resources/Weapons/WeaponData.json", "Resources/SoundPlayers/CharacterMove.json"}) {
        // An empty fault list alone would also come from a walk that reached nothing.
        EXPECT_TRUE(walk.Visited().contains(file)) << file;
    }
}

TEST(ContentTest, ABrokenCopyNamesEveryFileAndFieldAtFaultAtOnce)
{
    // Must exist before the walk is made, because the constructor of ContentWalk already reads the
    // project settings.
    const TemporaryAssetsRoot copy(std::filesystem::path(PENMARROW_SOURCE_DIR) / "assets");
    // The seven edits make two unknown fields, four names that lead nowhere and one value of the
    // wrong type.
    Replace(copy, "Resources/LevelLists/v103mi2.json", "\"_moneyFunctionEnabled\"", "\"_moneyFunctionEnabeld\"");
    Replace(copy, "Resources/LevelLists/v103mi2.json", "\"Level_2\"", "\"Level_9\"");
    Replace(copy, "Resources/LevelLists/v103mi2.json", "\"UIToolContainer_v94\"", "\"UIToolContainer_v1\"");
    Replace(copy, "Resources/SoundPlayers/UIFunction.json", "[\"Click\"]", "[\"Clack\"]");
    // Level_1 no longer leads to EnvironmentA, so the fault planted there is found only if
    // something else reached from the table names that scene.
    Replace(copy, "Resources/Levels/Level_1.json", "\"EnvironmentA\"", "\"EnvironmentC\"");
    Replace(copy, "Scenes/EnvironmentA.json", "\"fogEndDistance\"", "\"fogFarDistance\"");
    Replace(copy, "Resources/Tables/UnlockResource.json", "\"_perfectBonusAmount\": 20", "\"_perfectBonusAmount\": \"a lot\"");

    ContentWalk walk;
    walk.Table("v103mi2");
    // Each row lists the file first, then the field or value its fault must mention.
    const std::vector<std::vector<std::string>> expected = {
        {"LevelLists/v103mi2.json", "_moneyFunctionEnabeld"},
        {"LevelLists/v103mi2.json", "_levelNames", "Levels/Level_9"},
        {"LevelLists/v103mi2.json", "_uiToolContainerName", "UI/ToolContainers/UIToolContainer_v1"},
        {"SoundPlayers/UIFunction.json", "_audioFileNames", "Clack"},
        {"Levels/Level_1.json", "_environmentSceneName", "EnvironmentC"},
        {"Scenes/EnvironmentA.json", "fogFarDistance"},
        {"Tables/UnlockResource.json", "_perfectBonusAmount"},
    };
    for (const auto& words : expected) {
        EXPECT_TRUE(HasFault(walk, words)) << words.front() << " " << words[1] << "\nfaults:\n" << walk.Report();
    }
    // The equal count rules out follow-on faults, such as the table being blamed for the broken
    // Level_1 it names.
    EXPECT_EQ(expected.size(), walk.Faults().size()) << walk.Report();
}

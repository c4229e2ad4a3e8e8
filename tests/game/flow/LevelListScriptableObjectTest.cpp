#include "game/flow/LevelListScriptableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../utilities/LogCapture.h"
#include "FlowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Template.h"
#include "game/flow/DurabilitySettingsData.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"

using Game::DurabilitySettingsData;
using Game::LevelListScriptableObject;

namespace {

std::string RootName(const LevelListScriptableObject::TemplateHandle& loaded)
{
    return loaded ? loaded->Root().Name() : "none";
}

std::unique_ptr<LevelListScriptableObject> WithLevels(std::vector<std::string> names)
{
    auto table = std::make_unique<LevelListScriptableObject>();
    table->_levelNames = std::move(names);
    return table;
}

} // namespace

TEST(LevelListScriptableObjectTest, AnyIndexMapsIntoTheTableByTruncatedDivision)
{
    const auto table = WithLevels({"A", "B", "C"});
    const std::pair<int, int> cases[] = {{5, 2}, {3, 0}, {-1, 2}, {-4, 2}, {-3, 0}, {0, 0}, {2, 2}};
    for (const auto& [index, normalized] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(normalized, table->NormalizeLevelIndex(index));
    }
}

TEST(LevelListScriptableObjectTest, ATableWithoutLevelsReportsItAndGivesIndexZeroAndNoLevel)
{
    LogCapture log;
    const LevelListScriptableObject table;
    EXPECT_EQ(0, table.NormalizeLevelIndex(7));
    EXPECT_EQ(nullptr, table.LoadLevelPrefab(7));
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ(engine::LogType::Error, log.messages[0].type);
    EXPECT_EQ(engine::LogType::Error, log.messages[1].type);
}

TEST(LevelListScriptableObjectTest, AnUnknownTableFallsBackToTheDefaultOneAndWithoutItThereIsNone)
{
    engine::test::LogCapture errors;
    {
        TemporaryAssetsRoot root(FlowTesting::Fixtures());
        const auto table = LevelListScriptableObject::Load("v200gone");
        ASSERT_NE(nullptr, table);
        EXPECT_EQ((std::vector<std::string>{"Meadow", "Dunes", "Harbour"}), table->LevelNames());
        EXPECT_EQ(2, LevelListScriptableObject::Load("Tuned")->Count());
    }
    TemporaryAssetsRoot empty(FlowTesting::Fixtures() / "Resources/Effects");
    EXPECT_EQ(nullptr, LevelListScriptableObject::Load("v200gone"));
}

TEST(LevelListScriptableObjectTest, AbsentRecordsReadTheirDefaultsAndDurabilityRowsResolveById)
{
    TemporaryAssetsRoot root(FlowTesting::Fixtures());
    const auto plain = LevelListScriptableObject::Load("v103mi2");
    EXPECT_FALSE(plain->HitStopTimeData().OverrideEnabled);
    EXPECT_EQ(0.15f, plain->HitStopTimeData().RealDelayTime);
    EXPECT_EQ(0.1f, plain->HitStopTimeData().DelayTimeScale);
    const auto tuned = LevelListScriptableObject::Load("Tuned");
    EXPECT_TRUE(tuned->HitStopTimeData().OverrideEnabled);
    EXPECT_EQ(0.3f, tuned->HitStopTimeData().RealDelayTime);
    EXPECT_EQ(0.05f, tuned->HitStopTimeData().DelayTimeScale);

    const auto& rows = plain->DurabilitySettingsDataList();
    const std::pair<std::string, float> cases[] = {{"Default", 2.0f}, {"Light", 0.5f}, {"Giant", 0.5f}};
    for (const auto& [id, rate] : cases) {
        SCOPED_TRACE(id);
        const DurabilitySettingsData* row = DurabilitySettingsData::ResolveData(rows, id);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(rate, row->durabilitySettingsScriptableObject->ReinforcementRate());
    }
}

TEST(LevelListScriptableObjectTest, AnEmptyDurabilityListReportsItAndResolvesToNone)
{
    LogCapture log;
    EXPECT_EQ(nullptr, DurabilitySettingsData::ResolveData({}, "Default"));
    EXPECT_EQ((std::vector<LogCapture::Message>{{engine::LogType::Error, "list is empty."}}), log.messages);
}

TEST(LevelListScriptableObjectTest, TheSevenTemplateLoadersFallBackToTheirDefaults)
{
    engine::test::LogCapture errors;
    TemporaryAssetsRoot root(FlowTesting::Fixtures());
    const auto table = LevelListScriptableObject::Load("v103mi2");
    EXPECT_EQ("Wide", RootName(table->LoadCameraControllerPrefab()));
    EXPECT_EQ("UIToolContainer_v94", RootName(table->LoadUIToolContainerPrefab()));
    EXPECT_EQ("CharacterSkinSelect_v83", RootName(table->LoadUICharacterSkinSelectWindowsPrefab()));
    EXPECT_EQ("WeaponSelectWindow_v65", RootName(table->LoadUIWeaponSelectWindowPrefab()));
    EXPECT_EQ("UnlockCharacterSkinWindow_v82", RootName(table->LoadUIUnlockCharacterSkinWindowPrefab()));
    EXPECT_EQ("IncreaseMoneyWindow_v98", RootName(table->LoadUIUnlockIncreaseMoneyWindowPrefab()));
    EXPECT_EQ("UIReinforcementWindow_v107", RootName(table->LoadUIReinforcementSelectWindowPrefab()));

    // Its camera template lacks the camera controller, so it counts as missing.
    errors.errors.clear();
    EXPECT_EQ("DefaultCamera", RootName(LevelListScriptableObject::Load("Tuned")->LoadCameraControllerPrefab()));
    ASSERT_EQ(1u, errors.errors.size());
    EXPECT_NE(std::string::npos, errors.errors[0].find("CameraControllers/Bare"));
}

TEST(LevelListScriptableObjectTest, ThePreviewLevelCountsOnlyUnderAccumulationMode)
{
    struct Case {
        bool accumulation;
        bool preview;
        bool enabled;
    };
    const Case cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.accumulation << c.preview);
        const auto table = WithLevels({"A", "B"});
        table->_totalLevelCountAccModeEnabled = c.accumulation;
        table->_previewLevelEnabled = c.preview;
        EXPECT_EQ(c.enabled, table->PreviewLevelEnabled());
        EXPECT_EQ(c.enabled ? 3u : 2u, table->AllLevelNames().size());
    }
}

/*
 * Pins down the numbers of the upgrade table: prices, power and life multipliers, enemy levels,
 * and the preview texts that OnValidate writes. Most tests work on a table built in code, where
 * WithDefaultRows sets just the ids and leaves the curves at their defaults. Read instead goes
 * through the asset loader, for the tests of refused values and of the shipped file.
 */
#include "game/progression/ReinforcementDataScriptableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../engine/core/LogCapture.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Files.h"

using Game::ReinforcementData;
using Game::ReinforcementDataScriptableObject;

namespace {

// The path serves as the asset's name, which the refusal test looks for in the error text. The
// result is null when the text describes another type of asset.
std::unique_ptr<ReinforcementDataScriptableObject> Read(const std::string& text)
{
    std::unique_ptr<engine::DataAsset> asset = engine::DataAsset::Read(text, "Tables/Upgrades", nullptr);
    return std::unique_ptr<ReinforcementDataScriptableObject>(
        dynamic_cast<ReinforcementDataScriptableObject*>(asset.release()));
}

std::unique_ptr<ReinforcementDataScriptableObject> WithDefaultRows()
{
    auto table = std::make_unique<ReinforcementDataScriptableObject>();
    table->_reinforcementsData.resize(2);
    table->_reinforcementsData[0].Id = ReinforcementData::PowerId;
    table->_reinforcementsData[1].Id = ReinforcementData::LifeId;
    return table;
}

} // namespace

TEST(ReinforcementDataScriptableObjectTest, PricesGrowByThePowerLawAndRoundHalvesToEven)
{
    const auto owned = WithDefaultRows();
    const ReinforcementDataScriptableObject& table = *owned;
    // The steps are uneven, 102, 103, 106, because the price follows a curve and is then rounded.
    // A negative level costs the same 100 as level 0.
    const std::pair<int, int> cases[] = {{0, 100}, {1, 102}, {2, 103}, {3, 106}, {5, 110}, {10, 124}, {-3, 100}};
    for (const auto& [level, price] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(price, table.GetReinforcementCost("Power", level));
    }
    // Ids are matched by case, and an id without a row costs nothing.
    EXPECT_EQ(0, table.GetReinforcementCost("power", 1));
}

TEST(ReinforcementDataScriptableObjectTest, MultipliersAreExactlyOneAtLevelZeroOrWithoutARow)
{
    const auto owned = WithDefaultRows();
    const ReinforcementDataScriptableObject& table = *owned;
    EXPECT_EQ(1.0, table.GetPowerMultiplier(0));
    // The default factor is 1.02 a level, and 1.02 to the tenth power is about 1.219.
    EXPECT_NEAR(1.219, table.GetPowerMultiplier(10), 0.001);
    EXPECT_EQ(table.GetPowerMultiplier(10), table.GetLifeMultiplier(10));
    EXPECT_EQ(1.0, ReinforcementDataScriptableObject().GetLifeMultiplier(10));
    EXPECT_NEAR(100.0 * 1.219, table.GetGimmickDamage(100.0, 10), 0.1);
}

TEST(ReinforcementDataScriptableObjectTest, EnemyLevelsStepEveryFourLevelsWithABossEveryTenth)
{
    const ReinforcementDataScriptableObject table;
    // The base is 1 + index / 4 in whole numbers, and a boss adds 5 where index + 1 is a multiple
    // of ten. Index 9 gives 1 + 2 + 5 = 8, index 19 gives 1 + 4 + 5 = 10, and index 10 drops back
    // to 3. A negative index stays at 1.
    const std::pair<int, int> cases[] = {{0, 1}, {3, 1}, {4, 2}, {8, 3}, {9, 8}, {10, 3}, {19, 10}, {20, 6}, {-9, 1}};
    for (const auto& [index, level] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(level, table.CalculateEnemyLevel(index));
    }
}

TEST(ReinforcementDataScriptableObjectTest, AZeroIntervalOrCycleIsRefusedAtLoadAndAddsNothingWhenSetInCode)
{
    for (const char* field : {"_enemyLevelStageInterval", "_enemyLevelBossStageModulo"}) {
        SCOPED_TRACE(field);
        try {
            Read(std::string(R"({"type": "Game::ReinforcementDataScriptableObject", ")") + field + R"(": 0})");
            // Reached when the load did not throw, which is the failure here.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find("Tables/Upgrades"));
            EXPECT_NE(std::string::npos, std::string(error.what()).find(field));
        }
    }
    ReinforcementDataScriptableObject table;
    table._enemyLevelStageInterval = 0;
    // Without an interval the base stays at 1, and the boss at index 9 still adds 5. With the
    // cycle at zero as well, below, just the 1 is left.
    EXPECT_EQ(6, table.CalculateEnemyLevel(9));
    table._enemyLevelBossStageModulo = 0;
    EXPECT_EQ(1, table.CalculateEnemyLevel(9));
}

TEST(ReinforcementDataScriptableObjectTest, TheShippedTableReadsCleanlyWithBothRowsAndItsSwitchOn)
{
    engine::test::LogCapture log;
    const auto table = Read(engine::Files::ReadAllText(PENMARROW_SOURCE_DIR "/assets/Resources/Tables/ReinforcementData.json")
                                .contents);
    ASSERT_TRUE(table);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(table->ReinforcementFunctionEnabled());
    EXPECT_TRUE(table->IsValidReinforcementId(ReinforcementData::PowerId));
    EXPECT_TRUE(table->IsValidReinforcementId(ReinforcementData::LifeId));
    EXPECT_FALSE(table->IsValidReinforcementId("life"));
}

TEST(ReinforcementDataScriptableObjectTest, ThePreviewDescribesTheBossLevelAndTheGimmickDamage)
{
    const auto owned = WithDefaultRows();
    ReinforcementDataScriptableObject& table = *owned;
    table._reinforcementsData[0]._debugLevel = 2;
    table._debugStageIndex = 19;
    table._debugGimmickLevelIndex = 10;
    table.OnValidate();
    // Exact equality holds because both factors are widened from float to double before they are
    // multiplied.
    EXPECT_EQ(static_cast<double>(1.02f) * static_cast<double>(1.02f), table._reinforcementsData[0]._debugMultiplier);
    EXPECT_EQ("Stage19: Base(5) + Boss(5) = 10", table._debugLevelBreakdown);
    EXPECT_EQ("Level10: Base(100) * Multiplier(1.2190) = 121.90", table._debugGimmickDamageBreakdown);
    table._debugStageIndex = 4;
    // The preview is recomputed by OnValidate, so it must be called again after a change. Stage 4
    // has no boss, and its text leaves that term out.
    table.OnValidate();
    EXPECT_EQ("Stage4: Base(2) = 2", table._debugLevelBreakdown);
}

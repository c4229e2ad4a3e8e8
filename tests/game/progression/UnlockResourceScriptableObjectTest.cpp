/*
 * Checks the table that turns level and enemy size into money and decides which weapons and skins
 * can be rewarded, bought or shown with a level. Most tests build their own table in memory and
 * flip its public switches between calls, so within one test the order of assignments matters: an
 * expectation holds only for the switches set above it. The list tests start from the rows of
 * WithRows, while the money tests rely on the default amounts. Two tests go through
 * DataAsset::Read instead, one with a bad field value and one with the real asset.
 */
#include "game/progression/UnlockResourceScriptableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../utilities/LogCapture.h"
#include "../../engine/core/LogCapture.h"
#include "engine/core/ContentError.h"
#include "engine/platform/Files.h"

using Game::CharacterSkinAppearanceSettings;
using Game::NeedsUnlockWeaponInfoList;
using Game::UnlockResourceScriptableObject;
using Ids = std::vector<std::string>;

namespace {

// Weapon rows Axe (level 2), Sword again (0), Bow (4), Axe again (9); skin rows Red, Yellow
// (the initial skin), Blue, Red again.
std::unique_ptr<UnlockResourceScriptableObject> WithRows()
{
    auto table = std::make_unique<UnlockResourceScriptableObject>();
    // The two Axe rows differ in both level and cost, so a lookup that used the later row would
    // show up as level 9 or cost 900 instead of 2 and 300.
    table->_needsUnlockWeaponInfoList = {{"Axe", 2, 300}, {"Sword", 0, 100}, {"Bow", 4, 500}, {"Axe", 9, 900}};
    // The initial skin sits second on purpose for the ordering checks: a list that merely kept row
    // order would begin with Red.
    table->_appearanceSettingsList = {{"Red", 150}, {"Yellow", 10}, {"Blue", 250}, {"Red", 999}};
    return table;
}

} // namespace

TEST(UnlockResourceScriptableObjectTest, MoneyGrowsWithTheLevelAndRoundsHalvesToEven)
{
    const UnlockResourceScriptableObject table;
    // With the defaults the reward is 100 plus 200 per level, so level 5 gives 100 + 5 * 200 =
    // 1100.
    EXPECT_EQ((std::vector<int>{100, 1100, 2100}),
              (std::vector<int>{table.CalculateRewardMoney(0), table.CalculateRewardMoney(5),
                                table.CalculateRewardMoney(10)}));
    // Treasure boxes start at the same 100 but climb by 300 per level.
    EXPECT_EQ((std::vector<int>{100, 400, 700}),
              (std::vector<int>{table.CalculateTreasureBoxMoney(0), table.CalculateTreasureBoxMoney(1),
                                table.CalculateTreasureBoxMoney(2)}));
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(20 + 30 * level, table.CalculateMoneyFromEnemyKill(level, 1.0f));
    }
    // The amounts follow 10 + 10 * size. The two halves show the rounding: 1.25 gives 22.5, which
    // goes down to the even 22, and 1.75 gives 27.5, which goes up to the even 28. Rounding halves
    // away from zero would give 23 for the first.
    const std::pair<float, int> sizes[] = {{0.5f, 15}, {1.0f, 20}, {1.25f, 22}, {1.75f, 28}, {2.0f, 30}};
    for (const auto& [size, money] : sizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(money, table.CalculateMoneyFromEnemySize(size));
    }
}

TEST(UnlockResourceScriptableObjectTest, TheTwoStepRuleTakesTheKillBaseForKillsButTheSizeBaseForSizes)
{
    UnlockResourceScriptableObject table;
    // With this switch on, size no longer scales the money smoothly. Sizes up to 1 in these cases
    // take a base amount and larger ones take one fixed amount, 50 at level 0.
    table._moneyCoefEnemyScaleDefaultOrLargeEnabled = true;
    table._enemyMoneyBaseAmount = 7;
    table._baseMoneyAmountPerEnemy = 13;
    // The two bases are given different values so that a mix-up between the kill rule and the size
    // rule cannot pass unnoticed.
    EXPECT_EQ(7, table.CalculateMoneyFromEnemyKill(0, 1.0f));
    EXPECT_EQ(13, table.CalculateMoneyFromEnemySize(1.0f));
    // Just over 1 is already large, and size 3 below earns the same 50, so how far the size
    // exceeds 1 does not count.
    EXPECT_EQ(50, table.CalculateMoneyFromEnemyKill(0, 1.01f));
    // The level still multiplies the large amount: level 1 turns 50 into 125, a factor of 2.5, the
    // same factor that turns the default 20 into 50.
    EXPECT_EQ(125, table.CalculateMoneyFromEnemyKill(1, 1.5f));
    EXPECT_EQ(50, table.CalculateMoneyFromEnemySize(3.0f));
}

TEST(UnlockResourceScriptableObjectTest, TheDebugLinesGoThroughTheLoggingFacade)
{
    UnlockResourceScriptableObject table;
    table._moneyRewardByLevelEnabled = true;
    // Capturing starts after the setup, and the messages are then matched by index, so the three
    // calls below must stay in this order.
    LogCapture log;
    table.CalculateMoneyFromEnemySize(1.25f);
    table.CalculateMoneyFromEnemyKill(1, 1.0f);
    table.IsMoneyRewardLevel(6);
    // Exactly one line per call is expected. An assertion that stops the test is needed here
    // because the checks below index into the messages.
    ASSERT_EQ(3u, log.messages.size());
    // The logged value is the rounded result, 22, not the 22.5 it came from.
    EXPECT_EQ("[UnlockResourceScriptableObject.CalculateMoneyFromEnemySize] enemySize = 1.25, val = 22",
              log.messages[0].text);
    EXPECT_EQ("[UnlockResourceScriptableObject.CalculateMoneyFromEnemyKill] levelIndex = 1, enemySize = 1, "
              "baseMoney = 20, result = 50",
              log.messages[1].text);
    EXPECT_EQ("[UnlockResourceScriptableObject.IsMoneyRewardLevel] levelIndex = 6, firstMoneyRewardLevelIndex = 5, "
              "moneyRewardInterval = 5",
              log.messages[2].text);
}

TEST(UnlockResourceScriptableObjectTest, RewardLevelsStartAtTheFirstAndRepeatByTheInterval)
{
    UnlockResourceScriptableObject table;
    // The switch is still off here, so even the first reward level is refused.
    EXPECT_FALSE(table.IsMoneyRewardLevel(5));
    table._moneyRewardByLevelEnabled = true;
    // The first level and the interval are both 5 by default. Level -5 lies a whole number of
    // intervals below the first, so a remainder test alone would accept it; levels before the
    // first have to be ruled out separately.
    const std::pair<int, bool> cases[] = {{4, false}, {5, true}, {6, false}, {10, true}, {15, true}, {-5, false}};
    for (const auto& [level, reward] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(reward, table.IsMoneyRewardLevel(level));
    }
    // A step of zero or less cannot repeat, and zero would also be an invalid divisor. The first
    // level still pays, but no later one does. Assigning the field directly bypasses the check
    // made on loading, which is how such values get here.
    for (int interval : {0, -5}) {
        table._moneyRewardInterval = interval;
        EXPECT_TRUE(table.IsMoneyRewardLevel(5));
        EXPECT_FALSE(table.IsMoneyRewardLevel(10));
    }
}

TEST(UnlockResourceScriptableObjectTest, AnIntervalBelowOneIsRefusedAtLoadNamingFileAndField)
{
    try {
        engine::DataAsset::Read(R"({"type": "Game::UnlockResourceScriptableObject", "_moneyRewardInterval": 0})",
                                "Tables/Economy", nullptr);
        // Reached only when the read succeeds, since without this line a missing exception would
        // let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& error) {
        // The message must carry both the asset name given to Read and the field name, so that
        // whoever edits the data can find the bad entry.
        EXPECT_NE(std::string::npos, std::string(error.what()).find("Tables/Economy"));
        EXPECT_NE(std::string::npos, std::string(error.what()).find("_moneyRewardInterval"));
    }
}

TEST(UnlockResourceScriptableObjectTest, WeaponListsPutSwordFirstDropRepeatsAndFollowTheSwitches)
{
    const auto owned = WithRows();
    UnlockResourceScriptableObject& table = *owned;
    EXPECT_EQ((Ids{"Sword", "Axe", "Bow"}), table.GetOrderedWeaponIds());
    // Rewards and purchases are both switched off by default, so these lists are empty although
    // the rows exist.
    EXPECT_TRUE(table.GetRewardableWeaponIds().empty());
    EXPECT_TRUE(table.GetPurchasableWeaponIds(10, nullptr).empty());
    table._unlockWeaponByRewardEnabled = true;
    table._unlockWeaponByMoneyEnabled = true;
    // Unlike the ordered list above, this one keeps row order with Sword second; only the repeated
    // Axe is dropped.
    EXPECT_EQ((Ids{"Axe", "Sword", "Bow"}), table.GetRewardableWeaponIds());
    const Ids mine{"Sword"};
    // A weapon is for sale only when its level is below the given one, so Bow at level 4 is
    // missing for 4 and appears for 5. Owned ids are left out.
    EXPECT_EQ((Ids{}), table.GetPurchasableWeaponIds(0, &mine));
    EXPECT_EQ((Ids{"Axe"}), table.GetPurchasableWeaponIds(4, &mine));
    EXPECT_EQ((Ids{"Axe", "Bow"}), table.GetPurchasableWeaponIds(5, &mine));
    // A null owned list filters nothing, so Sword comes back. Bow needs level 4 and stays out at
    // 3.
    EXPECT_EQ((Ids{"Axe", "Sword"}), table.GetPurchasableWeaponIds(3, nullptr));

    // Addresses are compared, not contents: while the level switch is on, both calls hand back the
    // table's own list by reference and not a copy.
    EXPECT_EQ(&table._needsUnlockWeaponInfoList, &table.FilterUnlockWeaponInfoListByLevelIndex());
    EXPECT_EQ(&table._needsUnlockWeaponInfoList, &table.NeedsUnlockWeaponInfoList());
    EXPECT_EQ(300, table.GetWeaponMoneyCost("Axe"));
    // Ids are matched with case, and an id without a row costs 0.
    EXPECT_EQ(0, table.GetWeaponMoneyCost("axe"));
    EXPECT_TRUE(table.IsWeaponUnlockableByMoney("Bow"));
    EXPECT_FALSE(table.IsWeaponUnlockableByMoney("Spear"));

    // -1 means no level to show. It is returned while the display switch is off, for an unknown
    // id, and again once unlocking by level is turned off, even if display stays on.
    EXPECT_EQ(-1, table.GetWeaponUnlockLevel("Bow"));
    table._showWeaponUnlockLevelEnabled = true;
    EXPECT_EQ(4, table.GetWeaponUnlockLevel("Bow"));
    EXPECT_EQ(-1, table.GetWeaponUnlockLevel("Spear"));
    table._unlockWeaponByLevelIndexEnabled = false;
    EXPECT_EQ(-1, table.GetWeaponUnlockLevel("Bow"));
    EXPECT_TRUE(table.FilterUnlockWeaponInfoListByLevelIndex().empty());
}

TEST(UnlockResourceScriptableObjectTest, SkinListsPutTheInitialSkinFirstAndSellNoSkinWhileLevelsAreHidden)
{
    const auto owned = WithRows();
    UnlockResourceScriptableObject& table = *owned;
    EXPECT_EQ((Ids{"Yellow", "Red", "Blue"}), table.GetOrderedAppearanceSkinIds());
    // No switch has been set yet, so unlike weapons, skins can be rewarded by default. The initial
    // skin is left out.
    EXPECT_EQ((Ids{"Red", "Blue"}), table.GetRewardableCharacterSkinIds());
    EXPECT_EQ(150, table.GetCharacterSkinMoneyCost("Red"));
    EXPECT_EQ(0, table.GetCharacterSkinMoneyCost("Green"));

    table._unlockCharacterSkinByMoneyEnabled = true;
    // The money switch alone is not enough: as long as skin levels are hidden none is sold,
    // however high the level.
    EXPECT_TRUE(table.GetPurchasableCharacterSkinIds(100, nullptr).empty());
    EXPECT_EQ(-1, table.GetCharacterSkinUnlockLevel("Red"));

    table._showCharacterSkinUnlockLevelEnabled = true;
    // Skin levels come from the position in the list, not from a row field. Red gets 10 and Blue
    // 15, so Yellow between them uses up no step and has no level itself.
    EXPECT_EQ(10, table.GetCharacterSkinUnlockLevel("Red"));
    EXPECT_EQ(15, table.GetCharacterSkinUnlockLevel("Blue"));
    EXPECT_EQ(-1, table.GetCharacterSkinUnlockLevel("Yellow"));
    EXPECT_EQ(-1, table.GetCharacterSkinUnlockLevel("Green"));
    // As with weapons, the level must be passed and not just reached: Red at 10 is sold from 11.
    EXPECT_EQ((Ids{}), table.GetPurchasableCharacterSkinIds(10, nullptr));
    EXPECT_EQ((Ids{"Red"}), table.GetPurchasableCharacterSkinIds(11, nullptr));
    const Ids mine{"Yellow", "Red"};
    EXPECT_EQ((Ids{"Blue"}), table.GetPurchasableCharacterSkinIds(16, &mine));
    // An id without a row still answers true here, whereas an unknown weapon answers false; the
    // initial skin is refused.
    EXPECT_TRUE(table.IsSkinUnlockableByMoney("Green"));
    EXPECT_FALSE(table.IsSkinUnlockableByMoney("Yellow"));
}

TEST(UnlockResourceScriptableObjectTest, ThePreviewRecomputesTheFourResults)
{
    UnlockResourceScriptableObject table;
    table._debugRewardLevelIndex = 5;
    table._debugTreasureBoxLevelIndex = 2;
    table._debugEnemyKillLevelIndex = 3;
    table._debugEnemySize = 1.75f;
    // OnValidate reads the four debug inputs and stores the results in the table, so it has to run
    // after the inputs are set.
    table.OnValidate();
    EXPECT_EQ(1100, table._debugCalculatedRewardMoney);
    EXPECT_EQ(700, table._debugCalculatedTreasureBoxMoney);
    // 20 + 30 * 3 = 110 is the amount for an enemy of size 1; the debug size of 1.75 affects only
    // the last result.
    EXPECT_EQ(110, table._debugCalculatedEnemyKillMoney);
    EXPECT_EQ(28, table._debugCalculatedEnemyMoney);
}

TEST(UnlockResourceScriptableObjectTest, TheShippedTableReadsCleanly)
{
    // This is the engine's capture, not the one used for debug lines above. It must exist before
    // the read so that warnings raised while loading are collected.
    engine::test::LogCapture log;
    const auto asset = engine::DataAsset::Read(
        engine::Files::ReadAllText(PENMARROW_SOURCE_DIR "/assets/Resources/Tables/UnlockResource.json").contents,
        "Tables/UnlockResource", nullptr);
    // The cast also yields null when the asset has another type, so this confirms the type named
    // in the data.
    EXPECT_NE(nullptr, dynamic_cast<const UnlockResourceScriptableObject*>(asset.get()));
    EXPECT_TRUE(log.warnings.empty());
}

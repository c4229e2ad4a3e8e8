/*
 * Checks the player's record as data: the JSON it is written as, how a text is read over its
 * defaults, and the limits its change methods keep. The JSON tests go through RecordJson and
 * compare whole texts or single members. The last test runs a table of changes, each on a fresh
 * model.
 */
#include "game/flow/SaveDataModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../../engine/core/LogCapture.h"
#include "engine/core/RecordJson.h"

using Game::SaveDataModel;

namespace {

// Compared character by character, so member order, spacing and default values all matter here.
constexpr const char* kNewRecord =
    R"({"LevelIndex":0,"TotalLevelIndex":0,"SeMuted":true,"CurrentSkinId":"Yellow","CurrentWeaponId":"Sword",)"
    R"("Money":0,"PowerLevel":0,"LifeLevel":0,"UnlockedWeaponIds":["Sword"],"CurrentUnlockedSkinIndex":0,)"
    R"("HasNewPurchasableWeaponBadge":false,"HasNewPurchasableSkinBadge":false,"OwnedSkinDataList":["Yellow"]})";

// Reads over a newly built model, so members absent from the text keep their defaults.
SaveDataModel Read(const std::string& text)
{
    SaveDataModel model;
    engine::RecordJson::Read(text, model, "record");
    return model;
}

} // namespace

TEST(SaveDataModelTest, ANewRecordIsWrittenAsItsThirteenMembersInOrder)
{
    EXPECT_EQ(kNewRecord, engine::RecordJson::Write(SaveDataModel(), "record"));
    EXPECT_EQ(kNewRecord, engine::RecordJson::Write(Read("{}"), "record"));
}

TEST(SaveDataModelTest, ReadingKeepsLargeMoneyReplacesListsAndWarnsOnceAboutAnExtraMember)
{
    engine::test::LogCapture log;
    // The money is 2^53 + 1, which a double cannot hold, so reading it through one would give
    // 9007199254740992. The weapon list loses its default "Sword" instead of growing, while the
    // absent skin list keeps "Yellow".
    const SaveDataModel model = Read(" {\n\t\"Money\" : 9007199254740993 , \"UnlockedWeaponIds\": [\"Axe\"],"
                                     " \"Extra\": [1, 2], \"LevelIndex\": 4 }");
    EXPECT_EQ(9007199254740993, model.Money);
    EXPECT_EQ(std::vector<std::string>{"Axe"}, model.UnlockedWeaponIds);
    EXPECT_EQ(4, model.LevelIndex);
    EXPECT_EQ(std::vector<std::string>{"Yellow"}, model.OwnedSkinDataList);
    EXPECT_EQ(1u, log.warnings.size());
}

TEST(SaveDataModelTest, ChangesKeepMoneyAndLevelsAtZeroOrAboveAndListsWithoutDuplicates)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // A change that has a result stores it through the bool reference. The others leave it at
    // true, the value set before the call.
    struct Case {
        const char* name;
        std::int64_t money;
        void (*change)(SaveDataModel&, bool&);
        bool expectedResult;
        std::int64_t expectedMoney;
        std::int32_t expectedPower;
        std::size_t expectedWeapons;
    };
    // Sums are held within 0 and the largest 64-bit value: 30 - 50 gives 0, and kMax - 1 + 10
    // gives kMax. The lowest amount has no positive counterpart, so negating it would overflow.
    // Spending 31 of 30 is refused and takes nothing. Power clamps at each step, so 2 - 5 gives 0.
    const Case cases[] = {
        {"-50 on 30", 30, [](SaveDataModel& m, bool&) { m.AddMoney(-50); }, true, 0, 0, 1},
        {"0 on 0", 0, [](SaveDataModel& m, bool&) { m.AddMoney(0); }, true, 0, 0, 1},
        {"saturates", kMax - 1, [](SaveDataModel& m, bool&) { m.AddMoney(10); }, true, kMax, 0, 1},
        {"lowest amount", 5, [](SaveDataModel& m, bool&) { m.AddMoney(std::numeric_limits<std::int64_t>::min()); },
         true, 0, 0, 1},
        {"spend the balance", 30, [](SaveDataModel& m, bool& r) { r = m.SpendMoney(30); }, true, 0, 0, 1},
        {"spend one more", 30, [](SaveDataModel& m, bool& r) { r = m.SpendMoney(31); }, false, 30, 0, 1},
        {"duplicate Sword", 0, [](SaveDataModel& m, bool&) { m.AddUnlockedWeapon("Sword"); }, true, 0, 0, 1},
        {"sword differs by case", 0, [](SaveDataModel& m, bool&) { m.AddUnlockedWeapon("sword"); }, true, 0, 0, 2},
        {"-5 on 2", 0,
         [](SaveDataModel& m, bool&) {
             m.AddPowerLevel(2);
             m.AddPowerLevel(-5);
         },
         true, 0, 0, 1},
        {"+3", 0, [](SaveDataModel& m, bool&) { m.AddPowerLevel(3); }, true, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDataModel model;
        model.Money = c.money;
        bool result = true;
        c.change(model, result);
        EXPECT_EQ(c.expectedResult, result);
        EXPECT_EQ(c.expectedMoney, model.Money);
        EXPECT_EQ(c.expectedPower, model.GetPowerLevel());
        EXPECT_EQ(c.expectedWeapons, model.UnlockedWeaponIds.size());
    }
}

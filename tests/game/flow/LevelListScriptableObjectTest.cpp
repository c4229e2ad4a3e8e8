/*
 * Checks how a level table answers for its levels, settings, templates and unlocks, above all when
 * an index, id or asset is out of range or absent. Plain index rules run on tables built in
 * memory, while the rest load authored tables by name from the fixtures, which a temporary assets
 * root puts in place of the normal content. Lookups are expected to wrap, to fall back to a
 * default or to return nothing, and several tests also pin the messages logged on the way.
 */
#include "game/flow/LevelListScriptableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../utilities/LogCapture.h"
#include "FlowFixture.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneTest.h"
#include "engine/core/Template.h"
#include "game/fighters/AttackSettingsData.h"
#include "game/fighters/CharacterMoveSoundController.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponMelee.h"
#include "game/flow/CoinSpawner.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/voxel/DestructibleVoxelDynamicMeshCacheTable.h"
#include "game/flow/DurabilitySettingsData.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"

using Game::AttackSettingsData;
using Game::DurabilitySettingsData;
using Game::LevelListScriptableObject;

namespace {

// Gives a readable name for an empty handle too, so a failed load shows up as "none" in a
// comparison instead of a null dereference.
std::string RootName(const LevelListScriptableObject::TemplateHandle& loaded)
{
    return loaded ? loaded->Root().Name() : "none";
}

// A table with nothing but level names, for rules that need no assets.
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
    // With three levels, -4 % 3 is -1 in C++, and adding 3 gives 2. For -3 the remainder is 0 and
    // must stay 0, since adding 3 there would point past the last level.
    const std::pair<int, int> cases[] = {{5, 2}, {3, 0}, {-1, 2}, {-4, 2}, {-3, 0}, {0, 0}, {2, 2}};
    for (const auto& [index, normalized] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(normalized, table->NormalizeLevelIndex(index));
    }
}

TEST(LevelListScriptableObjectTest, ATableWithoutLevelsReportsItAndGivesIndexZeroAndNoLevel)
{
    // This capture keeps each message with its type in order, unlike engine::test::LogCapture,
    // which sorts errors and warnings into lists.
    LogCapture log;
    const LevelListScriptableObject table;
    EXPECT_EQ(0, table.NormalizeLevelIndex(7));
    EXPECT_EQ(nullptr, table.LoadLevelPrefab(7));
    // Two calls, two errors: an empty table is reported, and no division by its zero count may
    // happen.
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ(engine::LogType::Error, log.messages[0].type);
    EXPECT_EQ(engine::LogType::Error, log.messages[1].type);
}

TEST(LevelListScriptableObjectTest, AnUnknownTableFallsBackToTheDefaultOneAndWithoutItThereIsNone)
{
    engine::test::LogCapture errors;
    {
        // The inner scope limits this root, so the fixtures are out of the way before the second
        // root is set up below.
        TemporaryAssetsRoot root(FlowTesting::Fixtures());
        const auto table = LevelListScriptableObject::Load("v200gone");
        ASSERT_NE(nullptr, table);
        // These three levels belong to the default table, which shows that it was loaded in place
        // of the unknown one.
        EXPECT_EQ((std::vector<std::string>{"Meadow", "Dunes", "Harbour"}), table->LevelNames());
        // A table that does exist is loaded as itself: two levels, not the default's three.
        EXPECT_EQ(2, LevelListScriptableObject::Load("Tuned")->Count());
    }
    // A folder without level tables, so the default is missing as well and the load has nothing to
    // fall back to.
    TemporaryAssetsRoot empty(FlowTesting::Fixtures() / "Resources/Effects");
    EXPECT_EQ(nullptr, LevelListScriptableObject::Load("v200gone"));
}

TEST(LevelListScriptableObjectTest, AbsentRecordsReadTheirDefaultsAndDurabilityRowsResolveById)
{
    TemporaryAssetsRoot root(FlowTesting::Fixtures());
    const auto plain = LevelListScriptableObject::Load("v103mi2");
    EXPECT_FALSE(plain->HitStopTimeData().OverrideEnabled);
    // The delay values have defaults of their own even with the override off; Tuned below replaces
    // all three, so a record that was ignored would show.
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

// Reads the same settings from two tables. The first leaves them out and must give the defaults;
// the second sets them to other values, so a getter that returned its default regardless would
// fail.
TEST(LevelListScriptableObjectTest, FighterSettingsReadFromTheTableAndKeepTheirDefaultsWhenAbsent)
{
    TemporaryAssetsRoot root(FlowTesting::Fixtures());
    const auto plain = LevelListScriptableObject::Load("v103mi2");
    EXPECT_EQ(Game::CharacterType::Default, plain->CharacterType());
    EXPECT_TRUE(plain->AttackSettingsDataList().empty());
    EXPECT_EQ(1.0f, plain->RightHandIKMoveAttribute().ShakeAttenuationWithEnemyDistance);
    // Absent parameters are a null pointer rather than a default record, so a caller has to test
    // for it.
    EXPECT_EQ(nullptr, plain->RightHandIKTargetParameters());
    EXPECT_FALSE(plain->CharacterHitStopData().ReceiveDamageShockViewEnabled);
    EXPECT_FALSE(plain->CharacterNockBackData().NockBackEnabled);
    EXPECT_EQ(50.0f, plain->CharacterNockBackData().RootJointShockData.DefaultShock);
    EXPECT_FALSE(plain->FacialExpressionBehaviour().ChangeFacialEnabled);
    EXPECT_EQ(nullptr, plain->DestructibleVoxelDynamicMeshCacheTable());
    EXPECT_EQ(nullptr, plain->CharacterMoveSoundControllerPrefab());

    const auto set = LevelListScriptableObject::Load("Fighters");
    EXPECT_EQ(Game::CharacterType::PID, set->CharacterType());
    // "Unknown" ends up with the same multiplier as "Default", 1.0, and not with Heavy's 1.5 or
    // with no row.
    const std::pair<std::string, float> attacks[] = {{"Heavy", 1.5f}, {"Default", 1.0f}, {"Unknown", 1.0f}};
    for (const auto& [id, multiplier] : attacks) {
        SCOPED_TRACE(id);
        const AttackSettingsData* row = AttackSettingsData::ResolveData(set->AttackSettingsDataList(), id);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(multiplier, row->attackSettingsScriptableObject->DamageValueMultiplier());
    }
    EXPECT_EQ(engine::Vector2(2.0f, 3.0f), set->RightHandIKMoveAttribute().ShakePeriodSpeed);
    EXPECT_EQ(0.25f, set->RightHandIKMoveAttribute().ShakeAttenuationWithEnemyDistance);
    const Game::IKTargetParameters* ik = set->RightHandIKTargetParameters();
    ASSERT_NE(nullptr, ik);
    EXPECT_FALSE(ik->UseYawRotation);
    EXPECT_EQ(90.0f, ik->FromPitchAngle);
    EXPECT_EQ(0.0f, ik->ToPitchAngle);
    EXPECT_TRUE(set->CharacterHitStopData().ReceiveDamageShockViewEnabled);
    EXPECT_EQ(0.25f, set->CharacterHitStopData().ReceiveDamageShockViewDuration);
    EXPECT_TRUE(set->CharacterNockBackData().NockBackEnabled);
    EXPECT_EQ(20.0f, set->CharacterNockBackData().RootJointShockData.DefaultShock);
    EXPECT_EQ(1.5f, set->CharacterNockBackData().RootJointShockData.ShockFactor);
    EXPECT_TRUE(set->FacialExpressionBehaviour().ChangeFacialEnabled);
    ASSERT_NE(nullptr, set->DestructibleVoxelDynamicMeshCacheTable());
    EXPECT_EQ((std::vector<std::string>{"Body_0", "Body_1"}),
              set->DestructibleVoxelDynamicMeshCacheTable()->_generatedMeshNames);
    ASSERT_NE(nullptr, set->CharacterMoveSoundControllerPrefab());
    EXPECT_EQ("MoveSound", set->CharacterMoveSoundControllerPrefab()->GetGameObject()->Name());
}

TEST(LevelListScriptableObjectTest, AnEmptyDurabilityListReportsItAndResolvesToNone)
{
    LogCapture log;
    // With no rows there is no first row to fall back to, so the result is null, and exactly one
    // error tells why.
    EXPECT_EQ(nullptr, DurabilitySettingsData::ResolveData({}, "Default"));
    EXPECT_EQ((std::vector<LogCapture::Message>{{engine::LogType::Error, "list is empty."}}), log.messages);
}

TEST(LevelListScriptableObjectTest, TheSevenTemplateLoadersFallBackToTheirDefaults)
{
    engine::test::LogCapture errors;
    TemporaryAssetsRoot root(FlowTesting::Fixtures());
    const auto table = LevelListScriptableObject::Load("v103mi2");
    // The camera is this table's own, Wide; the fallback, DefaultCamera, is what Tuned gets
    // further down.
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
    // The error names the template that was turned down, not the default used instead.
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
        // The preview level comes on top of the two listed ones, so the list grows to 3 only when
        // both flags are set.
        EXPECT_EQ(c.enabled ? 3u : 2u, table->AllLevelNames().size());
    }
}

namespace {

// The "Unlocks" table: its economy schedules Ghost at 1 (in no catalogue), A at 3 and B at 5,
// and orders the skins Yellow (initial), Red, Blue, of which the catalogue knows Yellow and Red.
class LevelListUnlockTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        table_ = LevelListScriptableObject::Load("Unlocks");
        ASSERT_NE(nullptr, table_);
        ASSERT_NE(nullptr, table_->WeaponDataScriptableObject());
        // The weapon rows are replaced in code because their prefabs are components made in the
        // test's scene. Ghost gets no row, so it stays an id that the schedule knows and the
        // catalogue does not.
        engine::FieldList(*table_->_weaponDataScriptableObject).Get<std::vector<Game::WeaponData>>("_weaponsTable") = {
            Row("A"), Row("B")};
    }

    // Gives both sides a melee weapon of their own, held by objects of the test's scene, so a row
    // must not be used after that scene is gone.
    static Game::WeaponData Row(const std::string& id)
    {
        Game::WeaponData row;
        row.Id = id;
        row.PlayerWeaponPrefab = engine::GameObject::Create(id + "Player")->AddComponent<Game::WeaponMelee>();
        row.EnemyWeaponPrefab = engine::GameObject::Create(id + "Enemy")->AddComponent<Game::WeaponMelee>();
        return row;
    }

    // Declared before table_ and built before SetUp runs, so the fixtures are already in place
    // when the table is loaded.
    TemporaryAssetsRoot root_{FlowTesting::Fixtures()};
    std::shared_ptr<LevelListScriptableObject> table_;
};

} // namespace

TEST_F(LevelListUnlockTest, TheCoinSpawnerTemplatesReadFromTheTable)
{
    ASSERT_NE(nullptr, table_->CoinSpawnerPrefab());
    EXPECT_EQ("Spawner", table_->CoinSpawnerPrefab()->GetGameObject()->Name());
    ASSERT_NE(nullptr, table_->CoinSpawnerForPerfectPrefab());
    EXPECT_EQ("PerfectSpawner", table_->CoinSpawnerForPerfectPrefab()->GetGameObject()->Name());
}

TEST_F(LevelListUnlockTest, AWeaponIsDueFromItsIndexOnOrWithMoneyUnlocksOnlyAtIt)
{
    struct Case {
        bool moneyMode;
        bool byTotalIndex;
        std::int32_t levelIndex;
        std::int32_t totalLevelIndex;
        std::vector<std::string> owned;
        const char* expected;
    };
    // At index 6 both A (3) and B (5) are due: the first one not owned is given, and Ghost (1) is
    // passed over. At 4, with A owned, B is not due yet. With money unlocks only an exact match
    // counts, so 6 gives nothing and 5 gives B even though A is missing. The second flag picks
    // which index is compared: level index 2 with total 9 gives nothing by the former and B by the
    // latter.
    const Case cases[] = {
        {false, false, 6, 0, {"A"}, "B"},     {false, false, 6, 0, {}, "A"},     {false, false, 4, 0, {"A"}, nullptr},
        {false, false, 2, 9, {}, nullptr},    {false, true, 2, 9, {"A"}, "B"},   {true, false, 6, 0, {}, nullptr},
        {true, false, 5, 0, {}, "B"},         {true, false, 5, 0, {"B"}, nullptr}, {true, true, 0, 3, {}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moneyMode << c.byTotalIndex << " at " << c.levelIndex << "/"
                                        << c.totalLevelIndex << " owning " << c.owned.size());
        table_->_unlockResourceScriptableObject->_unlockWeaponByMoneyEnabled = c.moneyMode;
        table_->_unlockWeaponByTotalLevelIndexEnabled = c.byTotalIndex;
        // Starts at a real weapon, so a call that finds nothing must set the pointer to null
        // itself.
        const Game::WeaponData* weapon = &table_->WeaponDataScriptableObject()->WeaponsTable()[0];
        EXPECT_EQ(c.expected != nullptr, table_->TryGetUnlockWeapon(c.owned, c.levelIndex, c.totalLevelIndex, weapon));
        if (c.expected == nullptr) {
            EXPECT_EQ(nullptr, weapon);
        } else {
            ASSERT_NE(nullptr, weapon);
            EXPECT_EQ(c.expected, weapon->Id);
        }
    }

    table_->_unlockResourceScriptableObject->_unlockWeaponByLevelIndexEnabled = false;
    const Game::WeaponData* weapon = nullptr;
    EXPECT_FALSE(table_->TryGetUnlockWeapon({}, 6, 6, weapon));
}

TEST_F(LevelListUnlockTest, TheSkinIndexWrapsAndOwnedOrUnknownSkinsUnlockNothing)
{
    struct Case {
        std::int32_t target;
        std::vector<std::string> owned;
        const char* expected;
    };
    // The order has three skins, so 4 wraps to 1, Red, and 3 wraps to 0, Yellow, which is already
    // owned. Index 2 is Blue, which the catalogue does not know, so it unlocks nothing and no
    // other skin takes its place.
    const Case cases[] = {{1, {"Yellow"}, "Red"},   {4, {"Yellow"}, "Red"}, {3, {"Yellow"}, nullptr},
                          {1, {"Yellow", "Red"}, nullptr}, {2, {"Yellow"}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Filled beforehand, so a failed call has to empty it.
        std::optional<Game::UnlockSkinInfo> info = Game::UnlockSkinInfo{};
        EXPECT_EQ(c.expected != nullptr, table_->TryGetUnlockSkin(c.target, c.owned, info));
        if (c.expected == nullptr) {
            EXPECT_FALSE(info.has_value());
        } else {
            ASSERT_TRUE(info.has_value());
            // The index is reported as it was asked for: target 4 yields Red but keeps 4, not the
            // wrapped 1.
            EXPECT_EQ(c.target, info->UnlockedSkinIndex);
            ASSERT_NE(nullptr, info->SkinSet);
            EXPECT_EQ(c.expected, info->SkinSet->Id);
        }
    }

    // Opened after the loop, so it holds the messages of the one call below and nothing from the
    // cases above.
    LogCapture log;
    std::optional<Game::UnlockSkinInfo> info;
    // Index 3 wraps to Yellow, which is owned. The log line names the wrapped skin beside the
    // unwrapped index.
    EXPECT_FALSE(table_->TryGetUnlockSkin(3, {"Yellow", "Red"}, info));
    EXPECT_EQ((std::vector<LogCapture::Message>{
                  {engine::LogType::Log,
                   "[LevelListScriptableObject.TryGetUnlockSkin] targetSkinId: Yellow, targetUnlockSkinIndex: 3, "
                   "own: Yellow, Red"}}),
              log.messages);
}

/*
 * Answers which weapons and skins exist, in what order, when they unlock and what they cost, and
 * works out the money paid for rewards, treasure boxes and enemies. The weapon queries read one
 * row list and the skin queries another, each searched from the front so that the first row of an
 * id counts. Skin unlock levels are not stored but follow from a skin's place in the ordered list.
 * The money methods share GrowingMoney for growth by level and EnemySizeMoney for enemy size.
 * AfterFieldsRead checks the loaded data, while OnValidate refreshes the preview figures.
 */
#include "game/progression/UnlockResourceScriptableObject.h"

#include <algorithm>
#include <charconv>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "game/utilities/LoggerProxy.h"

PENMARROW_REGISTER_DATA_ASSET(Game::UnlockResourceScriptableObject);

namespace Game {

namespace {

using Ids = UnlockResourceScriptableObject::Ids;

bool Contains(const Ids& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Keeps the first place an id appears in, so the table's row order survives. The search is linear,
// which suits short lists.
void AddUnique(Ids& ids, const std::string& id)
{
    if (!Contains(ids, id)) {
        ids.push_back(id);
    }
}

// Writes the shortest text that reads back as the same float, so 1.5 gives "1.5". to_chars adds no
// terminating zero, which is why the string is built from the end pointer.
std::string Text(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return std::string(text, end);
}

// (1 + coefficient × L) × base, in single precision, rounded half to even.
std::int32_t GrowingMoney(float coefficient, std::int32_t levelIndex, std::int32_t base)
{
    // Level 0 gives a factor of 1, so the base is paid unchanged. For coefficient 1.5, level 1 and
    // base 5 the product is 12.5, which rounds to the even 12.
    const float factor = 1.0f + coefficient * static_cast<float>(levelIndex);
    return engine::RoundToInt(factor * static_cast<float>(base));
}

} // namespace

// Visits every data member under its own name. A new member has to be added here too, or the
// visitor will not see it.
void UnlockResourceScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_showWeaponUnlockLevelEnabled", _showWeaponUnlockLevelEnabled);
    v.Field("_showCharacterSkinUnlockLevelEnabled", _showCharacterSkinUnlockLevelEnabled);
    v.Field("_unlockWeaponByRewardEnabled", _unlockWeaponByRewardEnabled);
    v.Field("_unlockWeaponByLevelIndexEnabled", _unlockWeaponByLevelIndexEnabled);
    v.Field("_unlockWeaponByMoneyEnabled", _unlockWeaponByMoneyEnabled);
    v.Field("_needsUnlockWeaponInfoList", _needsUnlockWeaponInfoList);
    v.Field("_unlockCharacterSkinByRewardEnabled", _unlockCharacterSkinByRewardEnabled);
    v.Field("_unlockCharacterSkinByLevelClearedEnabled", _unlockCharacterSkinByLevelClearedEnabled);
    v.Field("_unlockFirstSkinLevelIndex", _unlockFirstSkinLevelIndex);
    v.Field("_unlockSkinAppearanceInterval", _unlockSkinAppearanceInterval);
    v.Field("_unlockCharacterSkinByMoneyEnabled", _unlockCharacterSkinByMoneyEnabled);
    v.Field("_moneyRewardByLevelEnabled", _moneyRewardByLevelEnabled);
    v.Field("_firstMoneyRewardLevelIndex", _firstMoneyRewardLevelIndex);
    v.Field("_moneyRewardInterval", _moneyRewardInterval);
    v.Field("_rewardMoneyBaseAmount", _rewardMoneyBaseAmount);
    v.Field("_rewardMoneyCoefficient", _rewardMoneyCoefficient);
    v.Field("_enemyMoneyBaseAmount", _enemyMoneyBaseAmount);
    v.Field("_enemyMoneyCoefficient", _enemyMoneyCoefficient);
    v.Field("_baseMoneyAmountPerEnemy", _baseMoneyAmountPerEnemy);
    v.Field("_moneyCoefEnemyScaleDefaultOrLargeEnabled", _moneyCoefEnemyScaleDefaultOrLargeEnabled);
    v.Field("_moneyAmountCoefEnemyLargeScale", _moneyAmountCoefEnemyLargeScale);
    v.Field("_additionalMoneyAmountCoefEnemyScale", _additionalMoneyAmountCoefEnemyScale);
    v.Field("_treasureBoxMoneyBaseAmount", _treasureBoxMoneyBaseAmount);
    v.Field("_treasureBoxMoneyCoefficient", _treasureBoxMoneyCoefficient);
    v.Field("_unlockIncreaseMoneyEnabled", _unlockIncreaseMoneyEnabled);
    v.Field("_perfectBonusEnabled", _perfectBonusEnabled);
    v.Field("_showPerfectWaitDuration", _showPerfectWaitDuration);
    v.Field("_perfectBonusAmount", _perfectBonusAmount);
    v.Field("_debugRewardLevelIndex", _debugRewardLevelIndex);
    v.Field("_debugCalculatedRewardMoney", _debugCalculatedRewardMoney);
    v.Field("_debugTreasureBoxLevelIndex", _debugTreasureBoxLevelIndex);
    v.Field("_debugCalculatedTreasureBoxMoney", _debugCalculatedTreasureBoxMoney);
    v.Field("_debugEnemyKillLevelIndex", _debugEnemyKillLevelIndex);
    v.Field("_debugEnemyKillSize", _debugEnemyKillSize);
    v.Field("_debugCalculatedEnemyKillMoney", _debugCalculatedEnemyKillMoney);
    v.Field("_debugEnemySize", _debugEnemySize);
    v.Field("_debugCalculatedEnemyMoney", _debugCalculatedEnemyMoney);
    v.Field("_appearanceSettingsList", _appearanceSettingsList);
    v.Field("_initialSkinId", _initialSkinId);
}

void UnlockResourceScriptableObject::AfterFieldsRead()
{
    // IsMoneyRewardLevel divides by this interval, so 0 must not get through, and a negative one
    // would make no sensible schedule.
    if (_moneyRewardInterval < 1) {
        throw engine::ContentError("_moneyRewardInterval must be at least 1, found " +
                                   std::to_string(_moneyRewardInterval));
    }
}

void UnlockResourceScriptableObject::OnValidate()
{
    // With the default inputs, level 0 and size 1, the results equal the default preview values
    // 100, 100, 20 and 20. The two enemy calculations also write log lines each time this runs.
    _debugCalculatedRewardMoney = CalculateRewardMoney(_debugRewardLevelIndex);
    _debugCalculatedTreasureBoxMoney = CalculateTreasureBoxMoney(_debugTreasureBoxLevelIndex);
    _debugCalculatedEnemyKillMoney = CalculateMoneyFromEnemyKill(_debugEnemyKillLevelIndex, _debugEnemyKillSize);
    _debugCalculatedEnemyMoney = CalculateMoneyFromEnemySize(_debugEnemySize);
}

// The default weapon comes first whether or not it has a row. Rows Bow, Sword, Bow give Sword,
// Bow.
Ids UnlockResourceScriptableObject::GetOrderedWeaponIds() const
{
    Ids ids{DefaultWeaponId};
    for (const auto& row : _needsUnlockWeaponInfoList) {
        AddUnique(ids, row.WeaponId);
    }
    return ids;
}

// The initial skin takes position 0 and the others follow in row order.
// GetCharacterSkinUnlockLevel counts from these positions, so reordering rows moves the unlock
// levels.
Ids UnlockResourceScriptableObject::GetOrderedAppearanceSkinIds() const
{
    Ids ids{_initialSkinId};
    for (const auto& row : _appearanceSettingsList) {
        AddUnique(ids, row.SkinId);
    }
    return ids;
}

// Lists the weapons with a row while the reward switch is on, and nothing otherwise. Ownership is
// not considered here, so a caller has to leave out owned weapons itself.
Ids UnlockResourceScriptableObject::GetRewardableWeaponIds() const
{
    Ids ids;
    if (_unlockWeaponByRewardEnabled) {
        for (const auto& row : _needsUnlockWeaponInfoList) {
            AddUnique(ids, row.WeaponId);
        }
    }
    return ids;
}

// The initial skin is left out even if it has a row of its own. As with weapons, owned skins stay
// in the list.
Ids UnlockResourceScriptableObject::GetRewardableCharacterSkinIds() const
{
    Ids ids;
    for (const auto& row : _appearanceSettingsList) {
        if (row.SkinId != _initialSkinId) {
            AddUnique(ids, row.SkinId);
        }
    }
    return ids;
}

Ids UnlockResourceScriptableObject::GetPurchasableWeaponIds(std::int32_t currentTotalLevelIndex, const Ids* owned) const
{
    Ids ids;
    if (!_unlockWeaponByMoneyEnabled) {
        return ids;
    }
    for (const auto& row : _needsUnlockWeaponInfoList) {
        // A null owned list counts as owning nothing. The level test is strict: a row with
        // LevelIndex 5 is offered from a total level index of 6, not at 5.
        if ((!owned || !Contains(*owned, row.WeaponId)) && row.LevelIndex < currentTotalLevelIndex) {
            AddUnique(ids, row.WeaponId);
        }
    }
    return ids;
}

Ids UnlockResourceScriptableObject::GetPurchasableCharacterSkinIds(std::int32_t currentTotalLevelIndex,
                                                                   const Ids* owned) const
{
    Ids ids;
    if (!_unlockCharacterSkinByMoneyEnabled) {
        return ids;
    }
    // The ordered list is already free of duplicates, so ids can be pushed without another check.
    // It holds owned skins as well, which keeps each skin's unlock level the same whatever the
    // player owns.
    for (const std::string& id : GetOrderedAppearanceSkinIds()) {
        if (id == _initialSkinId || (owned && Contains(*owned, id)) || !GetCharacterSkinAppearanceSettings(id)) {
            continue;
        }
        const std::int32_t unlockLevel = GetCharacterSkinUnlockLevel(id);
        // The level is -1 while the skin unlock level display is switched off, so no skin is
        // offered then. With the defaults and a total level index of 15, the first skin after the
        // initial one (level 10) is offered and the second (level 15) is not yet.
        if (unlockLevel >= 0 && unlockLevel < currentTotalLevelIndex) {
            ids.push_back(id);
        }
    }
    return ids;
}

const UnlockResourceScriptableObject::WeaponRows& UnlockResourceScriptableObject::FilterUnlockWeaponInfoListByLevelIndex()
    const
{
    // The result is a reference, so the empty list has to outlive the call. The switch chooses
    // between the whole list and this one; row levels are not compared here.
    static const WeaponRows none;
    return _unlockWeaponByLevelIndexEnabled ? _needsUnlockWeaponInfoList : none;
}

// The pointer leads into the row list itself, so it must not be kept across a change to that list.
const Game::NeedsUnlockWeaponInfoList* UnlockResourceScriptableObject::GetUnlockWeaponInfo(const std::string& id) const
{
    const auto found = std::find_if(_needsUnlockWeaponInfoList.begin(), _needsUnlockWeaponInfoList.end(),
                                    [&](const auto& row) { return row.WeaponId == id; });
    return found == _needsUnlockWeaponInfoList.end() ? nullptr : &*found;
}

std::int32_t UnlockResourceScriptableObject::GetWeaponMoneyCost(const std::string& weaponId) const
{
    const auto* row = GetUnlockWeaponInfo(weaponId);
    // A weapon without a row costs 0, which looks the same as a row priced at 0.
    // IsWeaponUnlockableByMoney tells the two apart while buying is switched on.
    return row ? row->UnlockMoneyCost : 0;
}

bool UnlockResourceScriptableObject::IsWeaponUnlockableByMoney(const std::string& weaponId) const
{
    return _unlockWeaponByMoneyEnabled && GetUnlockWeaponInfo(weaponId);
}

std::int32_t UnlockResourceScriptableObject::GetWeaponUnlockLevel(const std::string& weaponId) const
{
    // Both switches must be on: levels have to be shown, and weapons have to unlock by level at
    // all. -1 means there is no level to show.
    if (!_showWeaponUnlockLevelEnabled || !_unlockWeaponByLevelIndexEnabled) {
        return -1;
    }
    const auto* row = GetUnlockWeaponInfo(weaponId);
    return row ? row->LevelIndex : -1;
}

// Null when no row has that id. The pointer leads into the settings list and lasts only while that
// list is unchanged.
const CharacterSkinAppearanceSettings*
UnlockResourceScriptableObject::GetCharacterSkinAppearanceSettings(const std::string& skinId) const
{
    const auto found = std::find_if(_appearanceSettingsList.begin(), _appearanceSettingsList.end(),
                                    [&](const auto& row) { return row.SkinId == skinId; });
    return found == _appearanceSettingsList.end() ? nullptr : &*found;
}

std::int32_t UnlockResourceScriptableObject::GetCharacterSkinMoneyCost(const std::string& skinId) const
{
    const auto* row = GetCharacterSkinAppearanceSettings(skinId);
    return row ? row->UnlockMoneyCost : 0;
}

bool UnlockResourceScriptableObject::IsSkinUnlockableByMoney(const std::string& skinId) const
{
    return _unlockCharacterSkinByMoneyEnabled && skinId != _initialSkinId;
}

// Works out the level from the skin's place in the ordered list instead of reading it from a row.
// Returns -1 for the initial skin, for an unknown id and while the display switch is off.
std::int32_t UnlockResourceScriptableObject::GetCharacterSkinUnlockLevel(const std::string& skinId) const
{
    if (!_showCharacterSkinUnlockLevelEnabled || skinId == _initialSkinId) {
        return -1;
    }
    const Ids ordered = GetOrderedAppearanceSkinIds();
    const auto found = std::find(ordered.begin(), ordered.end(), skinId);
    const auto position = found == ordered.end() ? -1 : static_cast<std::int32_t>(found - ordered.begin());
    // Position 0 is the initial skin, so the schedule starts at position 1. With first level 10
    // and interval 5, positions 1, 2 and 3 unlock at 10, 15 and 20.
    return position >= 1 ? _unlockFirstSkinLevelIndex + (position - 1) * _unlockSkinAppearanceInterval : -1;
}

std::int32_t UnlockResourceScriptableObject::CalculateRewardMoney(std::int32_t levelIndex) const
{
    return GrowingMoney(_rewardMoneyCoefficient, levelIndex, _rewardMoneyBaseAmount);
}

std::int32_t UnlockResourceScriptableObject::CalculateTreasureBoxMoney(std::int32_t levelIndex) const
{
    // With the defaults, level 2 pays (1 + 3 × 2) × 100 = 700.
    return GrowingMoney(_treasureBoxMoneyCoefficient, levelIndex, _treasureBoxMoneyBaseAmount);
}

std::int32_t UnlockResourceScriptableObject::CalculateMoneyFromEnemyKill(std::int32_t levelIndex, float enemySize) const
{
    // Size is settled and rounded to whole money first, and the level growth is then applied to
    // that and rounded again. With the defaults, size 1.5 gives 25 and level 2 multiplies it by 4,
    // making 100.
    const std::int32_t baseMoney = EnemySizeMoney(enemySize, _enemyMoneyBaseAmount);
    const std::int32_t result = GrowingMoney(_enemyMoneyCoefficient, levelIndex, baseMoney);
    Utilities::LoggerProxy::Log("[UnlockResourceScriptableObject.CalculateMoneyFromEnemyKill] levelIndex = " +
                                std::to_string(levelIndex) + ", enemySize = " + Text(enemySize) +
                                ", baseMoney = " + std::to_string(baseMoney) + ", result = " + std::to_string(result));
    return result;
}

// Depends on size alone, with no growth by level. With the defaults, size 2 pays 20 + 10 = 30.
std::int32_t UnlockResourceScriptableObject::CalculateMoneyFromEnemySize(float enemySize) const
{
    const std::int32_t value = EnemySizeMoney(enemySize, _baseMoneyAmountPerEnemy);
    Utilities::LoggerProxy::Log("[UnlockResourceScriptableObject.CalculateMoneyFromEnemySize] enemySize = " +
                                Text(enemySize) + ", val = " + std::to_string(value));
    return value;
}

bool UnlockResourceScriptableObject::IsMoneyRewardLevel(std::int32_t levelIndex) const
{
    if (!_moneyRewardByLevelEnabled) {
        return false;
    }
    Utilities::LoggerProxy::Log("[UnlockResourceScriptableObject.IsMoneyRewardLevel] levelIndex = " +
                                std::to_string(levelIndex) + ", firstMoneyRewardLevelIndex = " +
                                std::to_string(_firstMoneyRewardLevelIndex) +
                                ", moneyRewardInterval = " + std::to_string(_moneyRewardInterval));
    // Levels up to the first reward level are settled here, because the remainder test below would
    // also accept earlier ones: with first level 5 and interval 5, level 0 gives -5 % 5 == 0.
    if (levelIndex <= _firstMoneyRewardLevelIndex) {
        return levelIndex == _firstMoneyRewardLevelIndex;
    }
    // The interval is tested before the remainder, so an interval of 0 set after loading cannot
    // cause a division by zero. With the defaults, 10, 15 and 20 are reward levels and 12 is not.
    return _moneyRewardInterval >= 1 && (levelIndex - _firstMoneyRewardLevelIndex) % _moneyRewardInterval == 0;
}

std::int32_t UnlockResourceScriptableObject::EnemySizeMoney(float enemySize, std::int32_t normalBase) const
{
    // Two-step rule: sizes up to and including 1 pay normalBase, and anything larger pays one flat
    // amount however large it is. With the defaults, sizes 1.2 and 3 both pay 50.
    if (_moneyCoefEnemyScaleDefaultOrLargeEnabled) {
        return enemySize <= 1.0f ? normalBase : _moneyAmountCoefEnemyLargeScale;
    }
    // Sliding rule: money changes evenly with size around size 1, and normalBase plays no part.
    // Sizes below 1 make the extra negative, so with the defaults size 0.5 pays 20 - 5 = 15.
    const float extra = (enemySize - 1.0f) * static_cast<float>(_additionalMoneyAmountCoefEnemyScale);
    return engine::RoundToInt(static_cast<float>(_baseMoneyAmountPerEnemy) + extra);
}

} // namespace Game

/*
 * Holds the tunable values next to the queries that interpret them, with defaults that apply until
 * a visitor passed to Fields changes them. The values fall into switches, unlock schedules, money
 * formulas and preview figures. Callers should prefer the queries to the raw members, since a
 * query also applies the switches and special cases that belong to it. Level queries answer -1 for
 * "no level", and cost queries answer 0 for an unknown id. Queries that return pointers or
 * references expose the table's own rows, so the table must outlive their use.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/progression/CharacterSkinAppearanceSettings.h"
#include "game/progression/NeedsUnlockWeaponInfoList.h"

namespace Game {

// The economy table: the switches and numbers of money and of the weapon and skin unlock
// schedules, with the queries the rest of the game asks of them. Read only at run time.
class UnlockResourceScriptableObject : public engine::DataAsset {
public:
    using Ids = std::vector<std::string>;
    using WeaponRows = std::vector<Game::NeedsUnlockWeaponInfoList>;

    // The weapon every player owns from the start.
    static constexpr const char* DefaultWeaponId = "Sword";

    void Fields(engine::FieldVisitor& v) override;
    // Refuses a money-reward interval below 1.
    void AfterFieldsRead() override;
    // Authoring preview only: refreshes the four calculated _debug fields.
    void OnValidate();
    // Authoring hooks that do nothing.
    void ImportCharacterSkinSetToAppearanceSettings() {}
    void SetUnlockCharacterSkinMoneyCostForEditor() {}

    bool ShowWeaponUnlockLevelEnabled() const { return _showWeaponUnlockLevelEnabled; }
    bool ShowCharacterSkinUnlockLevelEnabled() const { return _showCharacterSkinUnlockLevelEnabled; }
    bool UnlockWeaponByRewardEnabled() const { return _unlockWeaponByRewardEnabled; }
    bool UnlockWeaponByLevelIndexEnabled() const { return _unlockWeaponByLevelIndexEnabled; }
    bool UnlockWeaponByMoneyEnabled() const { return _unlockWeaponByMoneyEnabled; }
    const WeaponRows& NeedsUnlockWeaponInfoList() const { return _needsUnlockWeaponInfoList; }
    bool UnlockCharacterSkinByRewardEnabled() const { return _unlockCharacterSkinByRewardEnabled; }
    bool UnlockCharacterSkinByLevelClearedEnabled() const { return _unlockCharacterSkinByLevelClearedEnabled; }
    std::int32_t UnlockFirstSkinLevelIndex() const { return _unlockFirstSkinLevelIndex; }
    std::int32_t UnlockSkinAppearanceInterval() const { return _unlockSkinAppearanceInterval; }
    bool UnlockCharacterSkinByMoneyEnabled() const { return _unlockCharacterSkinByMoneyEnabled; }
    bool MoneyRewardByLevelEnabled() const { return _moneyRewardByLevelEnabled; }
    bool UnlockIncreaseMoneyEnabled() const { return _unlockIncreaseMoneyEnabled; }
    bool PerfectBonusEnabled() const { return _perfectBonusEnabled; }
    float ShowPerfectWaitDuration() const { return _showPerfectWaitDuration; }
    std::int32_t PerfectBonusAmount() const { return _perfectBonusAmount; }

    // Returned by value, so the caller may change or keep the list freely.
    Ids GetOrderedWeaponIds() const;
    Ids GetOrderedAppearanceSkinIds() const;
    Ids GetRewardableWeaponIds() const;
    Ids GetRewardableCharacterSkinIds() const;
    // `owned` may be null.
    Ids GetPurchasableWeaponIds(std::int32_t currentTotalLevelIndex, const Ids* owned) const;
    Ids GetPurchasableCharacterSkinIds(std::int32_t currentTotalLevelIndex, const Ids* owned) const;
    const WeaponRows& FilterUnlockWeaponInfoListByLevelIndex() const;
    // Null when there is no row of that id.
    const Game::NeedsUnlockWeaponInfoList* GetUnlockWeaponInfo(const std::string& id) const;
    std::int32_t GetWeaponMoneyCost(const std::string& weaponId) const;
    bool IsWeaponUnlockableByMoney(const std::string& weaponId) const;
    std::int32_t GetWeaponUnlockLevel(const std::string& weaponId) const;
    const CharacterSkinAppearanceSettings* GetCharacterSkinAppearanceSettings(const std::string& skinId) const;
    std::int32_t GetCharacterSkinMoneyCost(const std::string& skinId) const;
    bool IsSkinUnlockableByMoney(const std::string& skinId) const;
    std::int32_t GetCharacterSkinUnlockLevel(const std::string& skinId) const;

    std::int32_t CalculateRewardMoney(std::int32_t levelIndex) const;
    std::int32_t CalculateTreasureBoxMoney(std::int32_t levelIndex) const;
    std::int32_t CalculateMoneyFromEnemyKill(std::int32_t levelIndex, float enemySize) const;
    std::int32_t CalculateMoneyFromEnemySize(float enemySize) const;
    // An interval below 1 leaves only the first reward level.
    bool IsMoneyRewardLevel(std::int32_t levelIndex) const;

    // While off, GetWeaponUnlockLevel answers -1 for every weapon.
    bool _showWeaponUnlockLevelEnabled = false;
    // Affects more than display: while off, skins have no unlock level, so
    // GetPurchasableCharacterSkinIds returns an empty list.
    bool _showCharacterSkinUnlockLevelEnabled = false;
    bool _unlockWeaponByRewardEnabled = false;
    bool _unlockWeaponByLevelIndexEnabled = true;
    bool _unlockWeaponByMoneyEnabled = false;
    // Row order is the order GetOrderedWeaponIds gives after the default weapon. If an id is
    // repeated, lookups use its first row.
    WeaponRows _needsUnlockWeaponInfoList;
    bool _unlockCharacterSkinByRewardEnabled = false;
    bool _unlockCharacterSkinByLevelClearedEnabled = true;
    // Unlock level of the first skin after the initial one; each later skin adds one
    // _unlockSkinAppearanceInterval.
    std::int32_t _unlockFirstSkinLevelIndex = 10;
    std::int32_t _unlockSkinAppearanceInterval = 5;
    bool _unlockCharacterSkinByMoneyEnabled = false;
    bool _moneyRewardByLevelEnabled = false;
    // Together with the interval this gives reward levels 5, 10, 15 and so on. The first level
    // counts as a reward level itself.
    std::int32_t _firstMoneyRewardLevelIndex = 5;
    // Must be at least 1, which is checked after the fields are read.
    std::int32_t _moneyRewardInterval = 5;
    std::int32_t _rewardMoneyBaseAmount = 100;
    // Growth per level as a share of the base: at 2.0 each level adds twice the base, so 100, 300
    // and 500 for levels 0, 1 and 2.
    float _rewardMoneyCoefficient = 2.0f;
    // Used for kills of enemies up to size 1, and only under the two-step size rule. The sliding
    // rule starts from _baseMoneyAmountPerEnemy instead.
    std::int32_t _enemyMoneyBaseAmount = 20;
    float _enemyMoneyCoefficient = 1.5f;
    std::int32_t _baseMoneyAmountPerEnemy = 20;
    // Chooses the size rule in EnemySizeMoney: true for the two-step rule, false for the sliding
    // one.
    bool _moneyCoefEnemyScaleDefaultOrLargeEnabled = false;
    // A flat amount of money for enemies larger than size 1, not a multiplier. Only the two-step
    // rule reads it.
    std::int32_t _moneyAmountCoefEnemyLargeScale = 50;
    // Money added per whole unit of size above 1 under the sliding rule, so size 3 adds 20.
    std::int32_t _additionalMoneyAmountCoefEnemyScale = 10;
    std::int32_t _treasureBoxMoneyBaseAmount = 100;
    float _treasureBoxMoneyCoefficient = 3.0f;
    bool _unlockIncreaseMoneyEnabled = false;
    bool _perfectBonusEnabled = false;
    float _showPerfectWaitDuration = 1.0f;
    std::int32_t _perfectBonusAmount = 20;
    // From here to _debugCalculatedEnemyMoney, the level and size members are inputs to OnValidate
    // and the calculated ones are its results. The other queries here do not read them.
    std::int32_t _debugRewardLevelIndex = 0;
    std::int32_t _debugCalculatedRewardMoney = 100;
    std::int32_t _debugTreasureBoxLevelIndex = 0;
    std::int32_t _debugCalculatedTreasureBoxMoney = 100;
    std::int32_t _debugEnemyKillLevelIndex = 0;
    float _debugEnemyKillSize = 1.0f;
    std::int32_t _debugCalculatedEnemyKillMoney = 20;
    float _debugEnemySize = 1.0f;
    std::int32_t _debugCalculatedEnemyMoney = 20;
    // Row order sets the skin unlock schedule, so inserting a row pushes the skins after it to
    // later levels.
    std::vector<CharacterSkinAppearanceSettings> _appearanceSettingsList;
    // Takes position 0 in the skin order, and is never listed as rewardable or purchasable.
    std::string _initialSkinId = "Yellow";

private:
    // The money of an enemy of that size by the size rule, with the two-step rule's base
    // for a normal enemy given.
    std::int32_t EnemySizeMoney(float enemySize, std::int32_t normalBase) const;
};

} // namespace Game

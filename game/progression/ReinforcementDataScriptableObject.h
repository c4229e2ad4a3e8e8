#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/progression/ReinforcementData.h"

namespace Game {

// The upgrade table: the "Power" and "Life" rows with their prices and multipliers, the
// enemies' level per level index and the growth of gimmick damage.
class ReinforcementDataScriptableObject : public engine::DataAsset {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Refuses a stage interval or boss cycle that is not positive.
    void AfterFieldsRead() override;
    // Authoring preview only: refreshes the _debug fields; the game never calls it.
    void OnValidate();

    bool ReinforcementFunctionEnabled() const { return _reinforcementFunctionEnabled; }
    const ReinforcementData* GetReinforcementDataById(const std::string& id) const;
    bool IsValidReinforcementId(const std::string& id) const;
    // A negative level prices as level 0; an id without a row costs 0.
    std::int32_t GetReinforcementCost(const std::string& id, std::int32_t currentLevel) const;
    double GetPowerMultiplier(std::int32_t powerLevel) const;
    double GetLifeMultiplier(std::int32_t lifeLevel) const;
    double GetGimmickDamage(double baseDamage, std::int32_t currentLevelIndex) const;
    // An interval of 0 adds no steps and a boss cycle of 0 no boss levels.
    std::int32_t CalculateEnemyLevel(std::int32_t currentLevelIndex) const;

    bool _reinforcementFunctionEnabled = false;
    std::vector<ReinforcementData> _reinforcementsData;
    std::int32_t _enemyLevelStageInterval = 4;
    std::int32_t _enemyLevelBossStageModulo = 10;
    std::int32_t _enemyLevelBossStageDigit = 9;
    std::int32_t _enemyLevelBossBonus = 5;
    std::int32_t _enemyLevelMinimum = 1;
    double _gimmickReinforcementMultiplier = static_cast<double>(1.02f);
    std::int32_t _debugStageIndex = 0;
    std::int32_t _debugCalculatedEnemyLevel = 1;
    std::int32_t _debugBaseLevel = 1;
    bool _debugIsBossStage = false;
    std::int32_t _debugBossBonus = 0;
    std::string _debugLevelBreakdown;
    double _debugGimmickBaseDamage = 100.0;
    std::int32_t _debugGimmickLevelIndex = 0;
    double _debugGimmickDamageMultiplier = 1.0;
    double _debugGimmickFinalDamage = 100.0;
    std::string _debugGimmickDamageBreakdown;

private:
    double GetMultiplier(const char* id, std::int32_t level) const;
    std::int32_t BaseEnemyLevel(std::int32_t currentLevelIndex) const;
    bool IsBossStage(std::int32_t currentLevelIndex) const;
};

} // namespace Game

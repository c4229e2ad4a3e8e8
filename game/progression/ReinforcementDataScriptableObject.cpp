/*
 * Computes upgrade prices, power and life multipliers, gimmick damage and enemy levels from one
 * table of tuning values. AfterFieldsRead rejects unusable divisors once the fields are loaded.
 * Upgrade queries find their row by id and fall back to a neutral result when there is none, while
 * enemy levels combine a stepped base with a boss bonus. OnValidate runs the same calculations on
 * the debug inputs, so its previews follow the real formulas.
 */
#include "game/progression/ReinforcementDataScriptableObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"

PENMARROW_REGISTER_DATA_ASSET(Game::ReinforcementDataScriptableObject);

namespace Game {

namespace {

std::string Shortest(double value)
{
    // to_chars writes no terminating zero, so the string is built from the returned end. The
    // shortest form of a double fits in 32 characters.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return std::string(text, end);
}

std::string Fixed(double value, int digits)
{
    char text[64];
    // snprintf cuts the text at 63 characters instead of running past the buffer.
    std::snprintf(text, sizeof(text), "%.*f", digits, value);
    return text;
}

void RequirePositive(const char* field, std::int32_t value)
{
    if (value <= 0) {
        throw engine::ContentError(std::string(field) + " must be above 0, found " + std::to_string(value));
    }
}

} // namespace

void ReinforcementDataScriptableObject::Fields(engine::FieldVisitor& v)
{
    // The calculations here do not consult this switch, so turning it off leaves their results
    // unchanged.
    v.Field("_reinforcementFunctionEnabled", _reinforcementFunctionEnabled);
    v.Field("_reinforcementsData", _reinforcementsData);
    v.Field("_enemyLevelStageInterval", _enemyLevelStageInterval);
    v.Field("_enemyLevelBossStageModulo", _enemyLevelBossStageModulo);
    v.Field("_enemyLevelBossStageDigit", _enemyLevelBossStageDigit);
    v.Field("_enemyLevelBossBonus", _enemyLevelBossBonus);
    v.Field("_enemyLevelMinimum", _enemyLevelMinimum);
    v.Field("_gimmickReinforcementMultiplier", _gimmickReinforcementMultiplier);
    v.Field("_debugStageIndex", _debugStageIndex);
    v.Field("_debugCalculatedEnemyLevel", _debugCalculatedEnemyLevel);
    v.Field("_debugBaseLevel", _debugBaseLevel);
    v.Field("_debugIsBossStage", _debugIsBossStage);
    v.Field("_debugBossBonus", _debugBossBonus);
    v.Field("_debugLevelBreakdown", _debugLevelBreakdown);
    v.Field("_debugGimmickBaseDamage", _debugGimmickBaseDamage);
    v.Field("_debugGimmickLevelIndex", _debugGimmickLevelIndex);
    v.Field("_debugGimmickDamageMultiplier", _debugGimmickDamageMultiplier);
    v.Field("_debugGimmickFinalDamage", _debugGimmickFinalDamage);
    v.Field("_debugGimmickDamageBreakdown", _debugGimmickDamageBreakdown);
}

void ReinforcementDataScriptableObject::AfterFieldsRead()
{
    // Both values are divisors. The zero tests in BaseEnemyLevel and IsBossStage would let a
    // negative one through, so it is refused here with the field's name in the error.
    RequirePositive("_enemyLevelStageInterval", _enemyLevelStageInterval);
    RequirePositive("_enemyLevelBossStageModulo", _enemyLevelBossStageModulo);
}

void ReinforcementDataScriptableObject::OnValidate()
{
    for (ReinforcementData& row : _reinforcementsData) {
        row.OnValidate();
    }
    const std::int32_t stage = _debugStageIndex;
    _debugBaseLevel = BaseEnemyLevel(stage);
    _debugIsBossStage = IsBossStage(stage);
    _debugBossBonus = _debugIsBossStage ? _enemyLevelBossBonus : 0;
    // Taken from the real calculation instead of adding the two parts above, because the minimum
    // can raise the sum.
    _debugCalculatedEnemyLevel = CalculateEnemyLevel(stage);
    const std::string prefix = "Stage" + std::to_string(stage) + ": Base(" + std::to_string(_debugBaseLevel) + ")";
    // A boss stage reads like "Stage9: Base(2) + Boss(3) = 5"; other stages leave out the boss
    // part.
    _debugLevelBreakdown = _debugIsBossStage ? prefix + " + Boss(" + std::to_string(_debugBossBonus) + ") = " +
                                                   std::to_string(_debugCalculatedEnemyLevel)
                                             : prefix + " = " + std::to_string(_debugCalculatedEnemyLevel);

    // Needed only for the breakdown text; GetGimmickDamage works out the same power itself.
    _debugGimmickDamageMultiplier = std::pow(_gimmickReinforcementMultiplier, _debugGimmickLevelIndex);
    _debugGimmickFinalDamage = GetGimmickDamage(_debugGimmickBaseDamage, _debugGimmickLevelIndex);
    _debugGimmickDamageBreakdown = "Level" + std::to_string(_debugGimmickLevelIndex) + ": Base(" +
                                   Shortest(_debugGimmickBaseDamage) + ") * Multiplier(" +
                                   Fixed(_debugGimmickDamageMultiplier, 4) + ") = " +
                                   Fixed(_debugGimmickFinalDamage, 2);
}

const ReinforcementData* ReinforcementDataScriptableObject::GetReinforcementDataById(const std::string& id) const
{
    // The first row wins if an id occurs twice. The returned pointer leads into the vector, so it
    // must not be kept across a change to the rows.
    const auto found = std::find_if(_reinforcementsData.begin(), _reinforcementsData.end(),
                                    [&](const ReinforcementData& row) { return row.Id == id; });
    return found == _reinforcementsData.end() ? nullptr : &*found;
}

bool ReinforcementDataScriptableObject::IsValidReinforcementId(const std::string& id) const
{
    return GetReinforcementDataById(id) != nullptr;
}

std::int32_t ReinforcementDataScriptableObject::GetReinforcementCost(const std::string& id,
                                                                     std::int32_t currentLevel) const
{
    const ReinforcementData* row = GetReinforcementDataById(id);
    if (!row) {
        // An unknown id costs 0; IsValidReinforcementId tells that case from a real price.
        return 0;
    }
    // A negative level (a hand-edited record) would give NaN and so a free upgrade.
    const float level = static_cast<float>(std::max(currentLevel, 0));
    const float p = std::pow(level, row->CostExponent);
    // The curve is added to the base price, not multiplied with it. With base 100, multiplier 1.5
    // and exponent 1.2, level 0 costs 100, and level 10 costs 100 + 1.5 * 15.85 = 123.77, rounded
    // to 124.
    const float c = static_cast<float>(row->BasePrice) + row->CostMultiplier * p;
    return engine::RoundToInt(c);
}

double ReinforcementDataScriptableObject::GetPowerMultiplier(std::int32_t powerLevel) const
{
    return GetMultiplier(ReinforcementData::PowerId, powerLevel);
}

double ReinforcementDataScriptableObject::GetLifeMultiplier(std::int32_t lifeLevel) const
{
    return GetMultiplier(ReinforcementData::LifeId, lifeLevel);
}

double ReinforcementDataScriptableObject::GetGimmickDamage(double baseDamage, std::int32_t currentLevelIndex) const
{
    // Index 0 gives the plain base damage. With a multiplier of 1.1, index 2 turns 10 into 12.1.
    return std::pow(_gimmickReinforcementMultiplier, currentLevelIndex) * baseDamage;
}

std::int32_t ReinforcementDataScriptableObject::CalculateEnemyLevel(std::int32_t currentLevelIndex) const
{
    const std::int32_t bonus = IsBossStage(currentLevelIndex) ? _enemyLevelBossBonus : 0;
    // The base already starts at the minimum, so the clamp matters only for a negative index or
    // bonus: minimum 1, base 3 and bonus -5 give 1, not -2.
    return std::max(_enemyLevelMinimum, BaseEnemyLevel(currentLevelIndex) + bonus);
}

double ReinforcementDataScriptableObject::GetMultiplier(const char* id, std::int32_t level) const
{
    const ReinforcementData* row = GetReinforcementDataById(id);
    // A missing row gives 1.0, which leaves the multiplied value as it was. At 1.02 per level,
    // level 10 gives about 1.219.
    return row ? std::pow(row->ReinforcementMultiplier, level) : 1.0;
}

std::int32_t ReinforcementDataScriptableObject::BaseEnemyLevel(std::int32_t currentLevelIndex) const
{
    // Integer division raises the level once per full interval: with minimum 1 and interval 5,
    // indices 0 to 4 give 1 and index 12 gives 1 + 2 = 3.
    const std::int32_t steps = _enemyLevelStageInterval == 0 ? 0 : currentLevelIndex / _enemyLevelStageInterval;
    return _enemyLevelMinimum + steps;
}

bool ReinforcementDataScriptableObject::IsBossStage(std::int32_t currentLevelIndex) const
{
    // The zero test must come first, since a remainder by 0 is undefined. Modulo 10 with digit 9
    // marks indices 9, 19 and 29; a digit equal to or above the modulo matches no stage.
    return _enemyLevelBossStageModulo != 0 &&
           currentLevelIndex % _enemyLevelBossStageModulo == _enemyLevelBossStageDigit;
}

} // namespace Game

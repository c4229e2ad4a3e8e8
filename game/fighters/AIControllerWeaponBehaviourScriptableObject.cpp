/*
 * Makes a weighted random choice among a weapon's attack behaviours. The parameterless pick rolls
 * the dice and hands it to the overload, which adds up the rates in list order until they reach
 * it. The chosen behaviour stays owned by its picker.
 */
#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

AIAttackBehaviourBase* AIControllerWeaponBehaviourScriptableObject::PickBehaviour() const
{
    return PickBehaviour(engine::Random::Range(0.0f, 1.0f));
}

// With rates 0.5, 0.3 and 0.2, a dice of 0.6 passes the first sum, 0.5, and stops at the second,
// 0.8. Rates are not normalised: with 0.7, 0.6 and 0.5 the sum is already 1.3 at the second
// picker, so a dice up to 1 does not reach the third.
AIAttackBehaviourBase* AIControllerWeaponBehaviourScriptableObject::PickBehaviour(float dice) const
{
    Utilities::LoggerProxy::Log("[AIControllerBehaviourEachWeapon.PickBehaviour] dice: " + std::to_string(dice));
    AIAttackBehaviourBase* picked = nullptr;
    float sum = 0.0f;
    for (const AIAttackBehaviourPicker& picker : _attackBehaviourPickers) {
        sum += picker.PickRate;
        // Stored before the test, so that when the rates add up to less than the dice the last
        // picker remains chosen.
        picked = picker.Behaviour.get();
        if (dice <= sum) {
            break;
        }
    }
    if (picked == nullptr) {
        engine::Log::Error("[AIControllerWeaponBehaviourScriptableObject.PickBehaviour] " +
                           engine::Resources::PathOf(*this) + ": no attack behaviour picked");
    }
    return picked;
}

void AIControllerWeaponBehaviourScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_enabledAutoPlay", _enabledAutoPlay);
    v.Field("_initialMinKeepIntervalDuration", _initialMinKeepIntervalDuration);
    v.Field("_initialMaxKeepIntervalDuration", _initialMaxKeepIntervalDuration);
    v.Field("_initialMinKeepInputDuration", _initialMinKeepInputDuration);
    v.Field("_initialMaxKeepInputDuration", _initialMaxKeepInputDuration);
    v.Field("_minKeepIntervalDuration", _minKeepIntervalDuration);
    v.Field("_maxKeepIntervalDuration", _maxKeepIntervalDuration);
    v.Field("_minKeepInputDuration", _minKeepInputDuration);
    v.Field("_maxKeepInputDuration", _maxKeepInputDuration);
    v.Field("_attackBehaviourPickers", _attackBehaviourPickers);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::AIControllerWeaponBehaviourScriptableObject);

#pragma once

#include <vector>

#include "engine/core/DataAsset.h"
#include "game/fighters/AIAttackBehaviourPicker.h"

namespace Game {

// An enemy's timing and attack choice for one weapon.
class AIControllerWeaponBehaviourScriptableObject : public engine::DataAsset {
public:
    // Walks the running sum of the pick rates with a dice in [0, 1]; a remainder goes to the
    // last picker. No pickers, or a pick without a behaviour: an error naming this asset, and
    // none.
    AIAttackBehaviourBase* PickBehaviour() const;
    AIAttackBehaviourBase* PickBehaviour(float dice) const;

    bool EnabledAutoPlay() const { return _enabledAutoPlay; }
    float InitialMinKeepIntervalDuration() const { return _initialMinKeepIntervalDuration; }
    float InitialMaxKeepIntervalDuration() const { return _initialMaxKeepIntervalDuration; }
    float InitialMinKeepInputDuration() const { return _initialMinKeepInputDuration; }
    float InitialMaxKeepInputDuration() const { return _initialMaxKeepInputDuration; }
    float MinKeepIntervalDuration() const { return _minKeepIntervalDuration; }
    float MaxKeepIntervalDuration() const { return _maxKeepIntervalDuration; }
    float MinKeepInputDuration() const { return _minKeepInputDuration; }
    float MaxKeepInputDuration() const { return _maxKeepInputDuration; }
    const std::vector<AIAttackBehaviourPicker>& AttackBehaviourPickers() const { return _attackBehaviourPickers; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool _enabledAutoPlay = true;
    float _initialMinKeepIntervalDuration = 2.0f;
    float _initialMaxKeepIntervalDuration = 3.0f;
    float _initialMinKeepInputDuration = 1.0f;
    float _initialMaxKeepInputDuration = 2.0f;
    float _minKeepIntervalDuration = 2.0f;
    float _maxKeepIntervalDuration = 3.0f;
    float _minKeepInputDuration = 1.0f;
    float _maxKeepInputDuration = 2.0f;
    std::vector<AIAttackBehaviourPicker> _attackBehaviourPickers;
};

} // namespace Game

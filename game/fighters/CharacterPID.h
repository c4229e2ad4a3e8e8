#pragma once

#include <limits>
#include <memory>

#include "game/fighters/CharacterBase.h"
#include "game/fighters/ICharacter.h"
#include "game/utilities/LimitedQueue.h"

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace PIDUtilities {
class PIDController;
}

namespace Game {

class CharacterPIDSettings;

// The fighter pulled along its lines by two PID controllers, one on the spine and one on the
// right arm. Its lines wait for a body that lags behind, its hand shakes near an opponent,
// and a sword blocked by a shield knocks it back and holds off its heavy hits for a while.
class CharacterPID : public CharacterBase, public ICharacter {
public:
    CharacterPID();
    ~CharacterPID() override;

    bool IsAttackBlocking() const override;
    void Initialize(const CharacterBaseArgs& args) override;
    void BeforeFixedUpdate() override;
    void AbortAttack() override;
    void ResetAttackingStates() override;
    void AttackBlocked(WeaponBase* own, WeaponBase* other) override;
    // A moving sword meeting a shield is also blocked, at most once per block window.
    void AttackToOtherWeapon(AttackingData& attackingData, WeaponBase* otherWeapon) override;

    void StartMoveLineMovers() override;
    void StopMoveAndClearLineMovers() override;
    void MoveOnLine(const CharacterList& targetCharacters) override;

    float MoveSpeedMultiplier() const { return _moveSpeedMultiplier; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // The factor the lines advance by: less the further the spine lags and the slower it moves.
    float LineSpeedFactor(float distance, float speed) const;
    void StepSpinePID(float distance);
    // Returns the shake's strength near the nearest opponent.
    float StepRightArmPID(float distance, const CharacterList& targetCharacters);
    void ApplyForces();
    void SetPIDUpdateEnabled(bool enabled);

    engine::Ref<PIDUtilities::PIDController> _spinePIDController;
    engine::Ref<PIDUtilities::PIDController> _rightArmPIDController;
    engine::Ref<ActiveRagdoll::ActiveRagdollJoint> _spineActiveRagdollJoint;
    engine::Ref<ActiveRagdoll::ActiveRagdollJoint> _rightArmActiveRagdollJoint;
    bool _moveSpineEnabled = true;
    bool _moveRightArmEnabled = true;
    std::shared_ptr<CharacterPIDSettings> _characterPidSettings;
    engine::Ref<engine::GameObject> _debugSpinePIDGoalPositionTarget;
    engine::Ref<engine::GameObject> _debugRightArmPIDGoalPositionTarget;
    Utilities::LimitedQueue<float> _distanceBetweenSpineWithVirtualPoint{1};
    Utilities::LimitedQueue<float> _velocityMagSpineQueue{1};
    float _lastPausedMoveTime = -std::numeric_limits<float>::infinity();
    float _pausedMoveRecoveryPower = 1.0f;
    float _moveSpeedMultiplier = 1.0f;
    float _lastAttackBlockedTime = -std::numeric_limits<float>::infinity();
    float _attackBlockedInverval = 0.5f;
};

} // namespace Game

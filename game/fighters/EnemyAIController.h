#pragma once

#include <memory>

#include "engine/core/Vector3.h"
#include "game/fighters/ParticipantController.h"

namespace Utilities {
class Timer;
}

namespace Game {

class AIControllerBehaviourScriptableObject;
class AIControllerWeaponBehaviourScriptableObject;
class RecordedInputPositionScriptableObject;

// An enemy's participant: after a random wait it draws an attack line through the same input
// operations as the player's finger, holds it for a random time and releases it. Both waits
// run on scaled frame time, so they stand still while the player draws.
class EnemyAIController : public ParticipantController {
public:
    using ParticipantController::Initialize;
    using ParticipantController::ManualFixedUpdate;

    EnemyAIController();
    ~EnemyAIController() override;

    // The skin falls back to "Purple"; aiAsset, when given, replaces the template's table.
    void Initialize(CharacterSideType sideType, const ParticipantControllerArgs& args,
                    std::shared_ptr<CharacterArgs> characterArgs, std::shared_ptr<CharacterSkinScriptableObject> skins,
                    std::shared_ptr<DestructibleVoxelRagdollArgs> voxelRagdollArgs,
                    std::shared_ptr<WeaponDataScriptableObject> weapons,
                    std::shared_ptr<ReinforcementDataScriptableObject> reinforcement, int initialLife,
                    int initialPower, std::shared_ptr<AIControllerBehaviourScriptableObject> aiAsset);
    void ManualUpdate(const CharacterList& characters) override;
    void ManualFixedUpdate(const CharacterList& characters, bool allowControlled);
    void StartFight() override;
    void OnReceivedDamageHandler(const DamageData& damageData, bool needsAbortAttacking,
                                 bool isReceivingDamageWhenReceiveDamage) override;
    void StartMove();

    bool IsWaitingInput() const { return _waitInputTimer != nullptr; }
    bool IsHoldingInput() const { return _waitMoveTimer != nullptr; }

    void Fields(engine::FieldVisitor& v) override;

private:
    void StartWaitInputTimer();
    void StartWaitMoveTimer();
    void StopTimers();
    void TryStartAutoPlay();
    // Feeds the line to the input operations; false when no behaviour or screen can draw one.
    bool DrawAttackLine();
    static std::unique_ptr<Utilities::Timer> StartAccumulatingTimer(float duration);

protected:
    std::shared_ptr<AIControllerBehaviourScriptableObject> _behaviourScriptableObject;
    engine::Vector3 _inputAxis;
    bool _isMoving = false;
    std::shared_ptr<RecordedInputPositionScriptableObject> _currentRecordedInputPositionScriptableObject;
    bool _isInitialInput = true;
    std::unique_ptr<Utilities::Timer> _waitInputTimer;
    std::unique_ptr<Utilities::Timer> _waitMoveTimer;
    AIControllerWeaponBehaviourScriptableObject* _currentAIControllerWeaponBehaviour = nullptr;
};

} // namespace Game

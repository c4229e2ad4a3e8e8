/*
 * Drives an enemy through a repeating cycle: wait, draw a line, hold it, release it.
 * TryStartAutoPlay begins the wait, ManualUpdate steps the timers and passes from one stage to the
 * next, and ManualFixedUpdate moves the fighter and restarts the cycle once it is idle. The two
 * timers are the cycle's state, and each start clears both first, so they do not run together.
 * Initialize has to come before all this, as it looks up the weapon behaviour that supplies the
 * durations and lines.
 */
#include "game/fighters/EnemyAIController.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Time.h"
#include "game/fighters/AIAttackBehaviourBase.h"
#include "game/fighters/AIControllerBehaviourScriptableObject.h"
#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/RecordedInputPositionScriptableObject.h"
#include "game/utilities/Timer.h"

namespace Game {

// Constructor and destructor are defined here because the header only forward-declares Timer, and
// unique_ptr needs the complete type to delete it.
EnemyAIController::EnemyAIController() = default;
EnemyAIController::~EnemyAIController() = default;

void EnemyAIController::Initialize(CharacterSideType sideType, const ParticipantControllerArgs& args,
                                   std::shared_ptr<CharacterArgs> characterArgs,
                                   std::shared_ptr<CharacterSkinScriptableObject> skins,
                                   std::shared_ptr<DestructibleVoxelRagdollArgs> voxelRagdollArgs,
                                   std::shared_ptr<WeaponDataScriptableObject> weapons,
                                   std::shared_ptr<ReinforcementDataScriptableObject> reinforcement, int initialLife,
                                   int initialPower, std::shared_ptr<AIControllerBehaviourScriptableObject> aiAsset)
{
    // The skin id is settled before the base class initializes with it, and before skins is moved
    // away below. skins must not be null.
    if (!skins->IsValidSkinId(_skinId)) {
        _skinId = CharacterSkinSet::PurpleId;
    }
    ParticipantController::Initialize(sideType, args, std::move(characterArgs), std::move(skins),
                                      std::move(voxelRagdollArgs), std::move(weapons), std::move(reinforcement),
                                      initialLife, initialPower, _participantBehaviour.WeaponId);
    _needsMovePositionOffsetWhenInput = true;
    if (aiAsset) {
        _behaviourScriptableObject = std::move(aiAsset);
    }
    // The lookup uses WeaponId(), so it follows the base initialization that receives the weapon
    // id. A null result is only logged: the enemy still exists, but TryStartAutoPlay will never
    // start a wait for it.
    _currentAIControllerWeaponBehaviour =
        _behaviourScriptableObject ? _behaviourScriptableObject->GetWeaponBehaviour(WeaponId()) : nullptr;
    if (_currentAIControllerWeaponBehaviour == nullptr) {
        engine::Log::Error("[EnemyAIController.Initialize] " + Name() + ": no weapon behaviour in " +
                           (_behaviourScriptableObject ? engine::Resources::PathOf(*_behaviourScriptableObject)
                                                       : std::string("(no AI asset)")));
    }
}

void EnemyAIController::ManualUpdate(const CharacterList& characters)
{
    ParticipantController::ManualUpdate(characters);
    // When the wait ends, StartWaitMoveTimer replaces this timer, so a hold timer made here
    // already gets its first step in the check below.
    if (_waitInputTimer && _waitInputTimer->ManualUpdate()) {
        StartWaitMoveTimer();
    }
    if (_waitMoveTimer && _waitMoveTimer->ManualUpdate()) {
        // With both timers gone, ManualFixedUpdate is free to start the next wait once the fighter
        // stops moving.
        StopTimers();
        EndInput();
    }
}

void EnemyAIController::ManualFixedUpdate(const CharacterList& characters, bool allowControlled)
{
    ParticipantController::ManualFixedUpdate(characters);
    // The base step above still runs for a dead or held-back enemy; only the cycle and the
    // movement along the line stop here.
    if (IsDead() || !allowControlled) {
        StopTimers();
        return;
    }
    // Restarts the cycle after a release. Checking both timers matters, since starting again on
    // every fixed step would reset the wait and it would never run out.
    if (!_waitInputTimer && !_waitMoveTimer && _currentAIControllerWeaponBehaviour != nullptr &&
        _currentAIControllerWeaponBehaviour->EnabledAutoPlay() && !_characterBase->IsMoving()) {
        TryStartAutoPlay();
    }
    // Arrival is handled first, so CanContinuousMove below is asked after the end of the line has
    // been dealt with.
    if (_characterBase->IsArrived()) {
        ArriveToEndOfLine();
    }
    if (_characterBase->CanContinuousMove()) {
        MoveOnLine();
    } else {
        Stopping();
    }
}

void EnemyAIController::StartFight() { TryStartAutoPlay(); }

void EnemyAIController::OnReceivedDamageHandler(const DamageData& damageData, bool needsAbortAttacking,
                                                bool isReceivingDamageWhenReceiveDamage)
{
    ParticipantController::OnReceivedDamageHandler(damageData, needsAbortAttacking,
                                                   isReceivingDamageWhenReceiveDamage);
    // Hits that need no abort leave the running wait or hold untouched.
    if (!needsAbortAttacking) {
        return;
    }
    _characterBase->AbortAttack();
    // Stopped explicitly because TryStartAutoPlay may decline to start, which would leave the old
    // hold timer to release a line whose attack was aborted.
    StopTimers();
    TryStartAutoPlay();
}

// Cuts the wait or hold short and releases the input at once.
void EnemyAIController::StartMove()
{
    StopTimers();
    EndInput();
}

// Holds the null check on the weapon behaviour that StartWaitInputTimer and the steps after it
// rely on.
void EnemyAIController::TryStartAutoPlay()
{
    if (_participantBehaviour.MoveEnabled && _currentAIControllerWeaponBehaviour != nullptr &&
        _currentAIControllerWeaponBehaviour->EnabledAutoPlay()) {
        StartWaitInputTimer();
    }
}

void EnemyAIController::StartWaitInputTimer()
{
    StopTimers();
    const AIControllerWeaponBehaviourScriptableObject& behaviour = *_currentAIControllerWeaponBehaviour;
    // The first wait has its own range. The flag clears as soon as that wait starts, so a retry
    // after a failed drawing already uses the normal range.
    const float duration =
        _isInitialInput
            ? engine::Random::Range(behaviour.InitialMinKeepIntervalDuration(),
                                    behaviour.InitialMaxKeepIntervalDuration())
            : engine::Random::Range(behaviour.MinKeepIntervalDuration(), behaviour.MaxKeepIntervalDuration());
    _waitInputTimer = StartAccumulatingTimer(duration);
    _isInitialInput = false;
}

void EnemyAIController::StartWaitMoveTimer()
{
    StopTimers();
    if (!DrawAttackLine()) {
        // Nothing was drawn: wait for the next chance.
        TryStartAutoPlay();
        return;
    }
    const AIControllerWeaponBehaviourScriptableObject& behaviour = *_currentAIControllerWeaponBehaviour;
    _waitMoveTimer = StartAccumulatingTimer(
        engine::Random::Range(behaviour.MinKeepInputDuration(), behaviour.MaxKeepInputDuration()));
}

bool EnemyAIController::DrawAttackLine()
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const engine::Camera* camera = InputCamera();
    // A minimised window has no screen to draw on.
    if (camera == nullptr || device.ScreenWidth() == 0 || device.ScreenHeight() == 0) {
        return false;
    }
    // The first target is the one aimed at; with no targets the behaviour receives null.
    const CharacterBase* target = _targetCharacters.empty() ? nullptr : _targetCharacters.front();
    const AIAttackBehaviourBase* behaviour = _currentAIControllerWeaponBehaviour->PickBehaviour();
    if (behaviour == nullptr) {
        return false;
    }
    // An empty line is still released, which aborts the attack.
    const std::vector<engine::Vector2> points = behaviour->GetMovePositions(*camera, *_characterBase, target);
    if (points.empty()) {
        return true;
    }
    // The whole line is fed in within this one call: three points make one BeginInput and two
    // ContinuousInput. EndInput is left to ManualUpdate or StartMove, which is what makes the line
    // held.
    BeginInput(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        ContinuousInput(points[i]);
    }
    return true;
}

void EnemyAIController::StopTimers()
{
    _waitInputTimer.reset();
    _waitMoveTimer.reset();
}

std::unique_ptr<Utilities::Timer> EnemyAIController::StartAccumulatingTimer(float duration)
{
    auto timer = std::make_unique<Utilities::Timer>(duration);
    timer->SetAccMode(true);
    timer->Start(engine::Time::FrameTime());
    return timer;
}

// Only the asset is listed; the timers and the looked-up behaviour are made at run time.
void EnemyAIController::Fields(engine::FieldVisitor& v)
{
    ParticipantController::Fields(v);
    v.Field("_behaviourScriptableObject", _behaviourScriptableObject);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::EnemyAIController);

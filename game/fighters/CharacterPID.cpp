/*
 * Moves a fighter by pulling its spine and right arm toward virtual points that travel along
 * lines. StartMoveLineMovers starts the lines and enables the PID controllers, MoveOnLine then
 * advances the points, steps the controllers and applies their forces, and
 * StopMoveAndClearLineMovers ends the move. A melee hit on a shield can push the fighter back and
 * record the block time, from which BeforeFixedUpdate derives a speed multiplier that slows the
 * lines until it recovers. Initialize must come before movement, since it gives the controllers
 * their rigidbodies.
 */
#include "game/fighters/CharacterPID.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/PID/PIDController.h"
#include "game/fighters/CharacterArgs.h"
#include "game/fighters/CharacterMoveSoundController.h"
#include "game/fighters/CharacterPIDSettings.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/AttackingData.h"
#include "game/fighters/WeaponBase.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponShield.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

namespace Game {

namespace {

// Anchors closer than this have no usable direction between them.
constexpr float kMinKnockBackDistance = 0.00001f;

// Adds a scaled delta to each base gain: a base Kp of 10 with delta 2 and scale 1.5 gives 13. A
// scale of 0 leaves the base gains.
PIDUtilities::PIDParameters Gains(const PIDUtilities::PIDParameters& base, const PIDUtilities::PIDParameters& delta,
                                  float scale)
{
    PIDUtilities::PIDParameters gains;
    gains.Kp = base.Kp + scale * delta.Kp;
    gains.Ki = base.Ki + scale * delta.Ki;
    gains.Kd = base.Kd + scale * delta.Kd;
    return gains;
}

} // namespace

// Default settings keep the pointer usable before Initialize, and afterwards if the arguments
// carry none.
CharacterPID::CharacterPID() : _characterPidSettings(std::make_shared<CharacterPIDSettings>()) {}
CharacterPID::~CharacterPID() = default;

void CharacterPID::Awake()
{
    CharacterBase::Awake();
    // Hides the debug markers at start; unassigned ones are skipped.
    for (const engine::Ref<engine::GameObject>& marker :
         {_debugSpinePIDGoalPositionTarget, _debugRightArmPIDGoalPositionTarget}) {
        if (engine::GameObject* object = marker.Get()) {
            object->SetActive(false);
        }
    }
}

void CharacterPID::Initialize(const CharacterBaseArgs& args)
{
    CharacterBase::Initialize(args);
    if (args.CharacterArgs && args.CharacterArgs->CharacterPIDSettings) {
        _characterPidSettings = args.CharacterArgs->CharacterPIDSettings;
    }
    _spinePIDController->SetRigidbody(_spineActiveRagdollJoint->Rigidbody());
    _rightArmPIDController->SetRigidbody(_rightArmActiveRagdollJoint->Rigidbody());
    // The right arm gets no gains here because StepRightArmPID sets them before each of its steps.
    _spinePIDController->SetPIDParameters(_characterPidSettings->SpineDefaultPIDParameters);
}

bool CharacterPID::IsAttackBlocking() const
{
    // The end of the interval still counts as blocking. AttackToOtherWeapon uses the strict
    // opposite, so a new block is accepted only once this is false.
    return engine::Time::PhysicsTime() - _lastAttackBlockedTime <= _attackBlockedInverval;
}

void CharacterPID::BeforeFixedUpdate()
{
    // With a recovery power of 2, the multiplier is about 0.63 half a second after a block. With
    // the setting off, it keeps its previous value.
    if (_characterPidSettings->AttackBlockedNockBackEnabled) {
        // 0 at a block, recovering toward 1.
        _moveSpeedMultiplier =
            1.0f - std::exp(-(engine::Time::PhysicsTime() - _lastAttackBlockedTime) * _pausedMoveRecoveryPower);
    }
}

void CharacterPID::AbortAttack()
{
    CharacterBase::AbortAttack();
    StopMoveAndClearLineMovers();
}

void CharacterPID::ResetAttackingStates()
{
    CharacterBase::ResetAttackingStates();
    _moveSpeedMultiplier = 1.0f;
    // Minus infinity makes the time since the last block infinite, so IsAttackBlocking is false
    // and the next block is accepted at once.
    _lastAttackBlockedTime = -std::numeric_limits<float>::infinity();
    _lastPausedMoveTime = -std::numeric_limits<float>::infinity();
}

void CharacterPID::AttackBlocked(WeaponBase* own, WeaponBase* other)
{
    const CharacterPIDSettings& settings = *_characterPidSettings;
    // Leaving before the time is recorded means that, with knock-back off, a block starts neither
    // the interval nor the slowdown.
    if (!settings.AttackBlockedNockBackEnabled) {
        return;
    }
    _lastAttackBlockedTime = engine::Time::PhysicsTime();
    // Points from the other weapon to this one, so the push drives the fighter away from what it
    // struck.
    const engine::Vector3 delta = own->MoveAnchor()->Position() - other->MoveAnchor()->Position();
    const float length = delta.Magnitude();
    // Nearly coincident anchors give a zero impulse instead of a division by almost zero. The
    // block still counts, as its time is already stored.
    const engine::Vector3 dir = length < kMinKnockBackDistance ? engine::Vector3::zero : delta / length;
    const engine::Vector3 impulse = dir * settings.AttackBlockedNockBackForce;
    _rightArmActiveRagdollJoint->Rigidbody()->AddForce(impulse, engine::ForceMode::Impulse);
    _spineActiveRagdollJoint->Rigidbody()->AddForce(impulse, engine::ForceMode::Impulse);
}

void CharacterPID::AttackToOtherWeapon(AttackingData& attackingData, WeaponBase* otherWeapon)
{
    CharacterBase::AttackToOtherWeapon(attackingData, otherWeapon);
    WeaponBase* own = attackingData.WeaponBase.Get();
    // Contact can be reported repeatedly, so the interval merges close hits into one block: with
    // an interval of 0.2 and knock-back on, hits at 1.00, 1.10 and 1.25 give blocks at 1.00 and
    // 1.25. A null weapon fails its cast and ends the test before AttackBlocked can use it.
    if (dynamic_cast<WeaponMelee*>(own) != nullptr && dynamic_cast<WeaponShield*>(otherWeapon) != nullptr &&
        _spineLineMover->IsMoving() &&
        engine::Time::PhysicsTime() - _lastAttackBlockedTime > _attackBlockedInverval) {
        AttackBlocked(own, otherWeapon);
    }
}

void CharacterPID::StartMoveLineMovers()
{
    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->StartMove(0);
    }
    SetPIDUpdateEnabled(true);
}

void CharacterPID::StopMoveAndClearLineMovers()
{
    StopAndClearLineMovers();
    SetPIDUpdateEnabled(false);
}

// Both controllers are switched together, so spine and arm start and stop as one.
void CharacterPID::SetPIDUpdateEnabled(bool enabled)
{
    _spinePIDController->SetUpdateEnabled(enabled);
    _rightArmPIDController->SetUpdateEnabled(enabled);
}

// Scales how far the lines advance. The distance part shrinks as the spine falls behind its point,
// letting the body catch up; the speed part grows from 0 at rest toward 1. With both coefficients
// at 1, distance 1 and speed 1 give 0.37 * 0.63, about 0.23, before the block multiplier. A part
// that is switched off counts as 1.
float CharacterPID::LineSpeedFactor(float distance, float speed) const
{
    const CharacterPIDSettings& settings = *_characterPidSettings;
    float f = 1.0f;
    if (settings.DeltaMoveDistanceAttenuationMultiplierWithDistanceEnabled) {
        f = std::exp(-settings.DeltaMoveDistanceAttenuationMultiplierWithDistance * distance);
    }
    if (settings.DeltaMoveDistanceAttenuationMultiplierWithSpeedEnabled) {
        f *= 1.0f - std::exp(-settings.DeltaMoveDistanceAttenuationMultiplierWithSpeed * speed);
    }
    return f * _moveSpeedMultiplier;
}

void CharacterPID::MoveOnLine(const CharacterList& targetCharacters)
{
    _isMovedOnce = true;
    // Measured before the lines advance.
    const float distance = (SpinePosition() - _spineLineMover->CurrentMovedPosition()).Magnitude();
    const float speed = _spineActiveRagdollJoint->Rigidbody()->Velocity().Magnitude();
    _distanceBetweenSpineWithVirtualPoint.Enqueue(distance);
    _velocityMagSpineQueue.Enqueue(speed);

    const float factor = LineSpeedFactor(distance, speed);
    // Spine and weapon lines share one factor so they slow down alike, and it is set before the
    // loop steps the movers.
    _spineLineMover->SetDeltaMoveDistanceMultiplier(factor);
    _weaponLineMover->SetDeltaMoveDistanceMultiplier(factor);
    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->ManualFixedUpdate();
    }

    // Runs after the movers so the goal is the new point, while the gains use the distance
    // measured before the advance.
    StepSpinePID(distance);
    const float shake = StepRightArmPID(distance, targetCharacters);
    // A high value means an enemy is near, which switches the shoulder mode to None.
    SetRightShoulderRotationMode(
        shake > _characterPidSettings->RightArmPIDShakeAttenuationThresholdForRightShoulderRotationMode
            ? ShoulderRotationMode::None
            : ShoulderRotationMode::OnlyMoving);
    ApplyForces();
    UpdateTargetShoulderRotation();
    // The sound controller is optional; movement works the same without it.
    if (CharacterMoveSoundController* sound = _characterMoveSoundControllerInstance.Get()) {
        sound->Moving();
    }
}

void CharacterPID::StepSpinePID(float distance)
{
    const CharacterPIDSettings& settings = *_characterPidSettings;
    // Gains change with the gap, so the pull can be tuned separately for a spine far from its
    // point. They and the goal are set before the controller steps, because ApplyForces later
    // reads the resulting force.
    _spinePIDController->SetPIDParameters(Gains(settings.SpineDefaultPIDParameters, settings.SpinePIDDeltaParameters,
                                                distance * settings.SpinePIDDeltaParametersStepMultiplier));
    _spinePIDController->SetGoalPosition(_spineLineMover->CurrentMovedPosition());
    _spinePIDController->ManualFixedUpdate();
}

float CharacterPID::StepRightArmPID(float distance, const CharacterList& targetCharacters)
{
    const CharacterPIDSettings& settings = *_characterPidSettings;
    _rightArmPIDController->SetPIDParameters(Gains(settings.RightArmDefaultPIDParameters,
                                                   settings.RightArmPIDDeltaParameters,
                                                   distance * settings.RightArmPIDDeltaParametersStepMultiplier));
    const float nearest = CharacterUtilities::GetNearestCharacterDistance(this, targetCharacters);
    // Closeness weight for the shake, capped at 1. With attenuation 1 and offset 2, an enemy at
    // distance 3 gives 0.37, while one at distance 1 would give 2.7 and is held at 1.
    const float a =
        std::min(1.0f, std::exp(-settings.RightArmPIDShakeAttenuationWithEnemyDistance *
                                (nearest - settings.RightArmPIDShakeAttenuationWithEnemyDistanceConstantOffset)));
    // Switches off only the sine term; the goal offset still applies, and the returned weight
    // still selects the shoulder mode.
    const float enabled = settings.RightArmPIDShakeEnabled ? 1.0f : 0.0f;
    const float time = engine::Time::FrameTime();
    const engine::Vector3 line = _weaponLineMover->CurrentMovedPosition();
    // With point 1, weight 0.5, amplitude 0.2 and the sine at its peak, the goal is 1.1 plus the
    // goal offset.
    auto axis = [&](float point, float offset, float freq, float amp, float goalOffset) {
        return point + a * std::sin(offset + time * freq) * amp * enabled + goalOffset;
    };
    const engine::Vector3& o = settings.RightArmPIDShakeOffset;
    const engine::Vector3& f = settings.RightArmPIDShakeFreq;
    const engine::Vector3& amp = settings.RightArmPIDShakeAmp;
    const engine::Vector3& g = settings.RightArmPIDGoalOffset;
    _rightArmPIDController->SetGoalPosition(axis(line.x, o.x, f.x, amp.x, g.x), axis(line.y, o.y, f.y, amp.y, g.y),
                                            axis(line.z, o.z, f.z, amp.z, g.z));
    _rightArmPIDController->ManualFixedUpdate();
    // Returns the closeness weight, not the displacement of the hand.
    return a;
}

void CharacterPID::ApplyForces()
{
    // Spine and arm are tested separately, so a broken arm joint does not stop the spine from
    // being driven. The controllers have already stepped; only the use of their force is withheld.
    if (_moveSpineEnabled && !_spineActiveRagdollJoint->IsBroken()) {
        _spineRigidbody->AddForce(_spinePIDController->CurrentForce(), engine::ForceMode::Acceleration);
    }
    if (_moveRightArmEnabled && !_rightArmActiveRagdollJoint->IsBroken()) {
        SwingRightHandAcceleration(_rightArmPIDController->CurrentForce());
    }
}

void CharacterPID::Fields(engine::FieldVisitor& v)
{
    // Base fields are visited first, then this class's own. Block times and the speed multiplier
    // are run-time state and are left out.
    CharacterBase::Fields(v);
    v.Field("_spinePIDController", _spinePIDController);
    v.Field("_rightArmPIDController", _rightArmPIDController);
    v.Field("_spineActiveRagdollJoint", _spineActiveRagdollJoint);
    v.Field("_rightArmActiveRagdollJoint", _rightArmActiveRagdollJoint);
    v.Field("_moveSpineEnabled", _moveSpineEnabled);
    v.Field("_moveRightArmEnabled", _moveRightArmEnabled);
    v.Field("_debugSpinePIDGoalPositionTarget", _debugSpinePIDGoalPositionTarget);
    v.Field("_debugRightArmPIDGoalPositionTarget", _debugRightArmPIDGoalPositionTarget);
    v.Field("_pausedMoveRecoveryPower", _pausedMoveRecoveryPower);
    v.Field("_attackBlockedInverval", _attackBlockedInverval);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterPID);

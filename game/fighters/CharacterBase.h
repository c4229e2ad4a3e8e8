#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "game/behaviours/ObjectShakeType.h"
#include "game/fighters/CharacterHitMode.h"
#include "game/fighters/CharacterSideType.h"
#include "game/fighters/DeadCauserType.h"
#include "game/fighters/ShoulderRotationMode.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

namespace Vornik::HyperCasual {
class SystemService;
}

namespace Utilities {
class Timer;
} // namespace Utilities

namespace ActiveRagdoll {
class ActiveRagdollJoint;
} // namespace ActiveRagdoll

namespace Game {

class AttackingData;
class CameraController;
class CharacterArgs;
class CharacterHitStopData;
class CharacterIKMoveAttribute;
class CharacterMoveSoundController;
class CharacterNockBackData;
class CharacterSkinData;
class CharacterView;
class CharacterWeaponManager;
class CollisionEventHandlersBroadcast;
class DamageData;
class DestructibleVoxelBone;
class DestructibleVoxelMesh;
class DestructibleVoxelParts;
class DestructibleVoxelProxyBlockHead;
class DestructibleVoxelRagdoll;
class DestructibleVoxelRagdollArgs;
class DestructibleVoxelSkinnedMesh;
class FacialExpressionControllerBase;
class GimmickBase;
class HumanoidIKController;
class IKTargetController;
class IKTargetParameters;
class LineMover;
class ReinforcementDataScriptableObject;
class SoundController;
class TriggerEnterEventHandlerBroadcast;
class TriggerExitEventHandlerBroadcast;
class WeaponBase;
class WeaponDataScriptableObject;

// The fighting character: owns its voxel ragdoll and head, four IK targets, three line
// movers, the weapon manager and the move sound, and steps them in a fixed order each frame
// and each physics step. It keeps a small state machine (idle, damaged, dead), separates two
// fighters standing inside each other, grows with surplus voxels and records its death.
// Its participant creates, initializes and steps it; it never drives itself.
class CharacterBase : public engine::Behaviour {
public:
    enum class CharacterState : std::int32_t { None = 0, Idle = 1, Damaged = 2, Dead = 3 };
    enum class CharacterMoveOriginType : std::int32_t { Spine = 0, WeaponMoveAnchor = 1 };

    static constexpr const char* CHARACTER_BOUNDS = "CharacterBounds";

    // Built by the participant.
    class CharacterBaseArgs {
    public:
        Game::CharacterSideType CharacterSideType = Game::CharacterSideType::None;
        std::shared_ptr<Game::CharacterArgs> CharacterArgs;
        // Carried; Initialize does not read it.
        std::shared_ptr<CharacterSkinData> ColoringData;
        // Adjusted in place by Initialize before the ragdoll reads it.
        std::shared_ptr<Game::DestructibleVoxelRagdollArgs> DestructibleVoxelRagdollArgs;
        std::shared_ptr<Game::WeaponDataScriptableObject> WeaponDataScriptableObject;
        std::shared_ptr<Game::ReinforcementDataScriptableObject> ReinforcementDataScriptableObject;
        // Empty means none.
        std::string InitialMainWeaponId;
        std::int32_t InitialPowerLevel = 0;
        std::int32_t InitialLifeLevel = 0;
    };

    // Two fighters whose bounds overlap; valid while both are set and alive.
    class CharacterOverlapData {
    public:
        engine::Ref<CharacterBase> SelfCharacter;
        engine::Ref<CharacterBase> OtherCharacter;

        bool IsValid() const;
    };

    using CharacterList = std::vector<CharacterBase*>;

    CharacterBase();
    ~CharacterBase() override;

    // Raised once per damage receipt: the hit, whether the attack is aborted, and
    // _isReceivingDamage.
    engine::Event<const DamageData&, bool, bool> OnReceivedDamage;
    engine::Event<CharacterBase*> OnCharacterDied;

    virtual bool IsAttackBlocking() const { return false; }

    virtual void Initialize(const CharacterBaseArgs& args);
    virtual void SetSkin(const CharacterSkinData& skin);
    virtual void ManualUpdate(const CharacterList& characters);
    void ManualFixedUpdate(const CharacterList& characters);
    virtual void BeforeFixedUpdate() {}
    virtual void AbortAttack();
    virtual void ResetAttackingStates();
    virtual void AttackBlocked(WeaponBase* /*own*/, WeaponBase* /*other*/) {}
    // The weapon's contact with another fighter's weapon; a heavy blow on a shield damages it.
    virtual void AttackToOtherWeapon(AttackingData& attackingData, WeaponBase* otherWeapon);

    // The hit road, run on the attacker. A joint resolves to its bone's nearest living part.
    void AttackToJoint(AttackingData& attackingData, CharacterBase* victim, ActiveRagdoll::ActiveRagdollJoint* joint);
    void AttackToVoxelParts(AttackingData& attackingData, CharacterBase* victim, DestructibleVoxelParts* parts);
    void AttackToGimmick(AttackingData& attackingData, GimmickBase* gimmick);
    // Hit stop, camera shake and vibration unless onlySound; then the hit effects, last to
    // first (with onlySound only the sound players).
    void ApplyHitStopEffect(const AttackingData& attackingData, bool onlySound);
    // Run on the victim: the part takes the damage; an attacking hit also blows the body away
    // from the causer's anchor and asks the participant to abort its attack.
    void ReceiveDamage(CharacterBase* attacker, engine::Transform* causerMoveAnchor, DestructibleVoxelParts* parts,
                       double damage, bool isAttackingDamage);

    // Ignored for the current state and once dead.
    void ChangeState(CharacterState state);
    void ChangeIdleState() { ChangeState(CharacterState::Idle); }
    // On a dead fighter only the cause changes.
    void Kill(DeadCauserType causer);
    void OnDeadMeshHandler(DestructibleVoxelMesh* mesh);
    void ConfirmResult();
    void Pause();
    void Resume();
    void Stopping();

    void SetPowerLevel(std::int32_t level) { _currentPowerLevel = level; }
    void SetLifeLevel(std::int32_t level) { _currentLifeLevel = level; }
    void SetSideType(CharacterSideType sideType) { _characterSideType = sideType; }
    void SetIsPlayer(bool isPlayer) { _isPlayer = isPlayer; }
    void SetAttackEnabled(bool enabled) { _attackEnabled = enabled; }
    void SetRightShoulderRotationMode(ShoulderRotationMode mode) { _shoulderRotationMode = mode; }
    void SetWeaponAttackingBoundsEnabled(bool enabled);
    void ReplaceMainWeapon(const std::string& weaponId);
    void TemporaryDisableWeaponPIDAssist();
    void DecreaseSpeed(float factor);
    void OnReceivedHeavyDamage() { _hasReceivedHeavyDamage = true; }
    void FireReceivedDamageHandler(const DamageData& damage, bool needsAbortAttacking);
    void CheckRightHandIKTargetBehaviour();
    void StartReceiveDamageShockView();
    void StopReceiveDamageShockView();
    void ShakeBodyView(Utilities::ObjectShakeType shakeType, const engine::Vector3& attackDir);
    void DisposeHead();
    void ClearCharacterOverlapData() { _characterOverlapDataList.clear(); }

    // Faces +x for a positive axis, -x otherwise.
    void SetRootRotation(float axisX);
    void UpdateRightHandSwing(const CharacterList& targets);
    void MovePosition(const engine::Vector3& position);
    // The sign of each component only picks _maxMoveForce or _minMoveForce.
    void MoveByAxis(const engine::Vector3& axis);
    // The torque (_torquePower on each axis) is added too, also with a zero force.
    void MoveByForce(const engine::Vector3& force, engine::ForceMode mode = engine::ForceMode::Force);
    void SwingRightHandAcceleration(const engine::Vector3& acceleration);
    void MoveRightHandIKTargetByAxis(const engine::Vector3& axis);

    void AddPositionToSpineLineMover(const engine::Vector3& position);
    void AddPositionToWeaponMover(const engine::Vector3& position);
    void AddPositionToInvalidInputVisualizerLineMover(const engine::Vector3& position);
    void InsertPositionToSpineLineMover(int index, const engine::Vector3& position);
    void InsertPositionToWeaponMover(int index, const engine::Vector3& position);
    void ClearInvalidInputVisualizerLineMover();
    bool GetEndDirectionOfWeaponLineMover(engine::Vector3& dir) const;
    engine::Vector3 GetEndPositionOfSpineLineMover() const;
    void StopAndClearLineMovers();
    void ClearLineMovers();

    engine::Vector3 MoveOriginPosition() const;
    engine::Vector3 SpinePosition() const;
    engine::Rigidbody* SpineRigidbody() const { return _spineRigidbody.Get(); }
    engine::Vector3 HeadPosition() const;
    engine::Vector3 ChestPosition() const;
    bool IsDead() const;
    CharacterState CurrentState() const;
    float DeadTime() const { return _deadTime; }
    DeadCauserType DeadCauser() const { return _deadCauser; }
    CharacterBase* DeadCauserCharacter() const { return _deadCauserCharacter.Get(); }
    bool HasReceivedHeavyDamage() const { return _hasReceivedHeavyDamage; }
    float RelativeScaleWithDefault() const { return _initialLossyScale * 0.25f; }
    const engine::Vector3& ForwardDir() const { return _forwardDir; }
    CharacterSideType SideType() const { return _characterSideType; }
    bool IsPlayer() const { return _characterSideType == CharacterSideType::Player; }
    bool AttackEnabled() const { return _attackEnabled; }
    std::int32_t CurrentPowerLevel() const { return _currentPowerLevel; }
    std::int32_t CurrentLifeLevel() const { return _currentLifeLevel; }
    Game::CharacterWeaponManager* CharacterWeaponManager() const { return _characterWeaponManager.Get(); }
    Game::CharacterHitMode CharacterHitMode() const { return _characterHitMode; }
    const std::string& VoxelPartsTagName() const { return _voxelPartsTagName; }
    std::string CurrentMainWeaponId() const;
    // 1 without an attack settings asset (an error logged once).
    float DamageValueMultiplier() const;
    DestructibleVoxelRagdoll* ControlDestructibleVoxelRagdoll() const { return _destructibleVoxelRagdoll.Get(); }
    DestructibleVoxelSkinnedMesh* ControlDestructibleVoxelSkinnedMesh() const;
    LineMover* WeaponLineMover() const { return _weaponLineMover.Get(); }
    bool IsMoving() const;
    bool IsArrived() const;
    bool HasMovePosition() const;
    bool CanContinuousMove() const;
    int SpineLineMoverPositionCount() const;
    engine::Vector3 CurrentMovedPosition() const;
    engine::Vector3 CurrentMovedDirection() const;
    engine::Vector3 StartToEndMoveDirection() const;
    engine::Collider* CharacterBoundsCollider() const;
    bool AllowPenetrationForce() const { return !IsMoving(); }
    DestructibleVoxelProxyBlockHead* HeadVoxelProxyBlock() const { return _headVoxelProxyBlock.Get(); }
    FacialExpressionControllerBase* TargetFacialExpressionController() const;
    const std::vector<CharacterOverlapData>& CharacterOverlapDataList() const { return _characterOverlapDataList; }
    const std::vector<engine::Ref<IKTargetController>>& IKTargetControllers() const { return _ikTargetControllers; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    // The creation handler; a subclass extending it runs this first.
    void Awake() override;
    // The shoulder's goal from the weapon line's direction, at the end of every move step.
    void UpdateTargetShoulderRotation();
    void OnDestroy() override;

    void OnEnterIdleState();
    void OnEnterDamagedState();
    void OnEnterDeadState();
    void OnCharacterBoundsTriggerEnterHandler(engine::Collider* other, engine::Collider* own);
    void OnCharacterBoundsTriggerExitHandler(engine::Collider* other, engine::Collider* own);

private:
    // The state machine over CharacterState, which can only be named once the enumeration's
    // names are known.
    class CharacterStateMachine;

    void ApplyReinforcementRate(DestructibleVoxelRagdollArgs& ragdollArgs, const CharacterArgs& characterArgs,
                                const ReinforcementDataScriptableObject* reinforcement) const;
    void BindIKTargets();
    void CreateMoveSound();
    void StepDamageShockView();
    void UpdateShoulderRotation();
    void UpdateScaleByPartsRate();
    void ResolveOverlaps();
    void ResolveOverlap(const CharacterOverlapData& overlap) const;
    void ShowDamageShockView(const engine::Color& color, float rate) const;
    bool HeadBoneDestroyed() const;
    void ReplaceHead(const CharacterSkinData& skin);
    bool FindOverlapPair(engine::Collider* other, engine::Collider* own, CharacterBase*& self,
                         CharacterBase*& otherCharacter) const;
    // Hit stop, shakes, flash and the victim's damaged state of a heavy hit on a part.
    void ApplyHeavyHit(const AttackingData& attackingData, CharacterBase& victim, const DestructibleVoxelParts& parts);
    bool QualifiesForAttackingDamage(const AttackingData& attackingData) const;
    bool QualifiesForShieldHit(const AttackingData& attackingData, const WeaponBase& otherWeapon) const;
    // At most one heavy hit per attack interval, and none while blocked.
    bool PassesHeavyHitInterval() const;

protected:
    // Serialized fields first, in the template's order, then the run-time state.
    engine::Ref<DestructibleVoxelRagdoll> _destructibleVoxelRagdoll;
    engine::Ref<CollisionEventHandlersBroadcast> _attackCollisionEventHandlersBroadcast;
    engine::Ref<Game::CharacterWeaponManager> _characterWeaponManager;
    engine::Ref<HumanoidIKController> _humanoidIKController;
    engine::Ref<IKTargetController> _leftHandIKTargetController;
    engine::Ref<IKTargetController> _rightHandIKTargetController;
    engine::Ref<IKTargetController> _leftFootIKTargetController;
    engine::Ref<IKTargetController> _rightFootIKTargetController;
    std::vector<engine::Ref<DestructibleVoxelBone>> _rightArmBones;
    engine::Ref<CharacterView> _characterView;
    std::string _voxelPartsTagName = "Untagged";
    float _keepDamagedStateDuration = 1.0f;
    CharacterMoveOriginType _characterMoveOriginType = CharacterMoveOriginType::Spine;
    engine::Ref<LineMover> _spineLineMover;
    engine::Ref<LineMover> _weaponLineMover;
    engine::Ref<LineMover> _invalidInputVisualizerLineMover;
    float _positionChaserDeltaMultiplier = 0.1f;

    float _torquePower = 0.0f;
    engine::Vector3 _minMoveForce;
    engine::Vector3 _maxMoveForce{1.0f, 1.0f, 1.0f};
    float _enabledAttackInterval = 0.2f;

    Game::CharacterHitMode _characterHitMode = Game::CharacterHitMode::VoxelParts;
    bool _enabledScaleByPartsRate = false;
    float _maxScaleMultiplier = 2.0f;
    engine::AnimationCurve _scaleAnimationCurve;

    float _blownAwayForceToSpineWhenReceivedDamage = 0.0f;
    float _blownAwayForceToJointWhenReceivedDamage = 0.0f;
    engine::Ref<engine::Rigidbody> _rightShoulderRigidbody;
    ShoulderRotationMode _shoulderRotationMode = ShoulderRotationMode::None;
    float _shoulderRotationSlerpRate = 0.5f;
    float _debugShoulderAngleDegreeY = 0.0f;
    float _debugShoulderAngleDegreeZ = 0.0f;
    bool _rightHandIKShakeEnabled = false;
    std::shared_ptr<CharacterIKMoveAttribute> _rightHandIKMoveAttribute;

    engine::Ref<DestructibleVoxelBone> _headVoxelBone;
    std::vector<engine::Ref<DestructibleVoxelBone>> _headVoxelBones;
    engine::Ref<engine::Transform> _headSpawnAnchor;
    engine::Ref<engine::Transform> _headViewAnchor;
    std::vector<engine::Ref<DestructibleVoxelBone>> _waistBones;
    std::vector<engine::Ref<DestructibleVoxelBone>> _chestBones;
    std::vector<engine::Ref<DestructibleVoxelBone>> _neckVoxelBones;
    engine::Ref<TriggerEnterEventHandlerBroadcast> _characterBoundsTriggerEnterHandlersBroadcast;
    engine::Ref<TriggerExitEventHandlerBroadcast> _characterBoundsTriggerExitHandlersBroadcast;
    float _characterBoundsResolveOverlapForce = 10.0f;
    float _characterBoundsResolveOverlapConstantDistance = 2.0f;
    float _characterBoundsResolveOverlapDistanceAttenuation = 2.0f;
    engine::ForceMode _characterBoundsResolveOverlapForceMode = engine::ForceMode::Force;
    std::int32_t _currentLifeLevel = 0;
    std::int32_t _currentPowerLevel = 0;

    engine::Vector3 _debugCurrentMoveDirection;
    engine::Vector3 _debugCurrentWeaponDirection;
    float _debugRightShoulderTargetRotateDegreeZ = 0.0f;
    engine::Quaternion _targetShoulderRotation = engine::Quaternion::identity;
    bool _isMovedOnce = false;
    engine::Vector3 _forwardDir;
    engine::Vector3 _rightDir;
    std::shared_ptr<CharacterArgs> _characterArgs;
    engine::Ref<CharacterMoveSoundController> _characterMoveSoundControllerInstance;
    bool _hasReceivedHeavyDamage = false;
    engine::Ref<Vornik::HyperCasual::SystemService> _systemService;
    engine::Ref<SoundController> _soundController;
    engine::Ref<engine::Rigidbody> _spineRigidbody;
    engine::Ref<engine::Rigidbody> _rightHandRigidbody;
    std::shared_ptr<IKTargetParameters> _rightHandIKTargetAlwaysPointParameters;
    bool _isReceivingDamage = false;
    float _lastHitStopTime = -std::numeric_limits<float>::infinity();
    bool _attackEnabled = true;
    std::int32_t _continuousAttackCount = 0;
    std::shared_ptr<CharacterHitStopData> _characterHitStopData;
    std::shared_ptr<CharacterNockBackData> _characterNockBackData;
    engine::Ref<CameraController> _cameraController;
    engine::Ref<CharacterBase> _lastReceivedDamageCauserCharacter;
    bool _isPlayer = false;

    std::vector<engine::Ref<LineMover>> _lineMovers;
    std::unique_ptr<CharacterStateMachine> _characterStateMachine;
    engine::Ref<FacialExpressionControllerBase> _targetFacialExpressionControllerBase;
    float _initialScale = 1.0f;
    float _initialLossyScale = 1.0f;
    float _targetMaxScale = 1.0f;
    bool _isInitialized = false;
    std::unique_ptr<Utilities::Timer> _keepDamagedStateTimer;
    std::unique_ptr<Utilities::Timer> _receiveDamageShockViewTimer;
    float _deadTime = std::numeric_limits<float>::infinity();
    engine::Ref<DestructibleVoxelProxyBlockHead> _headVoxelProxyBlock;
    DeadCauserType _deadCauser = DeadCauserType::None;
    std::vector<engine::Ref<IKTargetController>> _ikTargetControllers;
    engine::Ref<CharacterBase> _deadCauserCharacter;
    CharacterSideType _characterSideType = CharacterSideType::None;
    std::vector<CharacterOverlapData> _characterOverlapDataList;
    bool _resolveOverlapBetweenCharactersEnabled = false;
    engine::Vector3 _resolveOverlapClampAreaMin{1.0f, 1.0f, 1.0f};
    engine::Vector3 _resolveOverlapClampAreaMax{1.0f, 1.0f, 1.0f};
    bool _reinforcementEnabled = false;

private:
    mutable bool _missingAttackSettingsLogged = false;
};

} // namespace Game

template <>
struct engine::EnumNames<Game::CharacterBase::CharacterState> {
    using T = Game::CharacterBase::CharacterState;
    static constexpr EnumName<T> table[] = {
        {T::None, "None"}, {T::Idle, "Idle"}, {T::Damaged, "Damaged"}, {T::Dead, "Dead"}};
};

template <>
struct engine::EnumNames<Game::CharacterBase::CharacterMoveOriginType> {
    using T = Game::CharacterBase::CharacterMoveOriginType;
    static constexpr EnumName<T> table[] = {{T::Spine, "Spine"}, {T::WeaponMoveAnchor, "WeaponMoveAnchor"}};
};

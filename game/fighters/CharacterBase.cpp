/*
 * Runs a fighter: its state, body, head, hand targets and line movers, and the hits it deals and
 * takes. Awake subscribes the handlers, Initialize then wires the parts from its arguments, and
 * from there ManualUpdate steps the visible side and ManualFixedUpdate the physical one. A hit
 * enters through one of the AttackTo methods, has its heavy effects spaced out by the shared
 * _lastHitStopTime, and reaches a struck fighter through ReceiveDamage. A killing blow comes back
 * through OnDeadMeshHandler, and ChangeState does not leave Dead again. The spine's line mover
 * decides IsMoving, on which the melee and overlap checks rely.
 */
#include "game/fighters/CharacterBase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerNames.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerEnterEventHandlerBroadcast.h"
#include "game/behaviours/CollisionEvents/TriggerExitEventHandlerBroadcast.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/GlobalHitStopperObj.h"
#include "game/behaviours/HumanoidIKController.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/behaviours/Sound/SoundPlayerBase.h"
#include "game/fighters/AttackingData.h"
#include "game/fighters/AttackSettingsScriptableObject.h"
#include "game/fighters/CharacterArgs.h"
#include "game/fighters/CharacterHitStopData.h"
#include "game/fighters/CharacterIKMoveAttribute.h"
#include "game/fighters/CharacterMoveSoundController.h"
#include "game/fighters/CharacterPID.h"
#include "game/fighters/CharacterNockBackData.h"
#include "game/fighters/CharacterSkinData.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/CharacterView.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/FacialExpressionBehaviour.h"
#include "game/fighters/FacialExpressionControllerBase.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/IKTargetController.h"
#include "game/fighters/IKTargetParameters.h"
#include "game/fighters/WeaponGunBase.h"
#include "game/fighters/WeaponMelee.h"
#include "game/fighters/WeaponShield.h"
#include "game/flow/CameraController.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/utilities/ComponentUtilities.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"
#include "game/utilities/StateMachine.h"
#include "game/utilities/Timer.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace Game {

namespace {

using Utilities::LoggerProxy;
using State = CharacterBase::CharacterState;

// Start time handed to the Damage animation, so the reaction begins past the clip's opening.
constexpr float kDamageAnimationStartTime = 0.13333333f;
// Spines closer than this count as coinciding, which avoids dividing by a length near zero.
constexpr float kMinOverlapDistance = 0.00001f;
constexpr float kMinShakeDirectionLength = 0.00001f;
// A default-sized fighter has world scale 4.
constexpr float kDefaultScaleRate = 0.25f;
constexpr float kMinHitDirectionLength = 0.00001f;
// Search depth handed to FindParentJoint when a struck part looks for the joint that takes the
// push.
constexpr int kParentJointSearchDepth = 5;

// Normalises a difference of positions, for example (3, 4, 0) to (0.6, 0.8, 0). Points that nearly
// coincide give a zero vector, so a force multiplied by the result vanishes instead of turning
// into NaN.
engine::Vector3 DirectionOrZero(const engine::Vector3& delta)
{
    const float length = delta.Magnitude();
    return length < kMinHitDirectionLength ? engine::Vector3() : delta / length;
}

// A null weapon gives false, since dynamic_cast of a null pointer yields null; the same holds for
// IsGun.
bool IsMelee(const WeaponBase* weapon) { return dynamic_cast<const WeaponMeleeBase*>(weapon) != nullptr; }

bool IsGun(const WeaponBase* weapon) { return dynamic_cast<const WeaponGunBase*>(weapon) != nullptr; }

// Resolved afresh for each call, as a hit stop may replace the level's stopper.
GlobalHitStopperObj* ResolveGlobalHitStopper()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    return locator.IsAlive() ? locator->Resolve<GlobalHitStopperObj>().Get() : nullptr;
}

// Looks the state up in the enum's name table. A value without an entry is written as its number,
// so the log line still tells which state it was.
std::string NameOf(State state)
{
    for (const auto& entry : engine::EnumNames<State>::table) {
        if (entry.value == state) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(state));
}

// Gives an empty string for a fighter that has no parent.
std::string ParentName(const engine::Component& component)
{
    const engine::Transform* parent = component.GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject()->Name() : std::string();
}

} // namespace

// Defined here, so the class definition gets by with a declaration of this nested type.
class CharacterBase::CharacterStateMachine : public Utilities::StateMachine<CharacterState> {
public:
    using StateMachine::StateMachine;
};

// A pair stops being valid when either reference is empty or either fighter has died;
// ResolveOverlaps then drops it.
bool CharacterBase::CharacterOverlapData::IsValid() const
{
    return SelfCharacter && OtherCharacter && !SelfCharacter->IsDead() && !OtherCharacter->IsDead();
}

// Starting in None makes the switch to Idle in Initialize a real change. ChangeState ignores a
// switch to the current state, so starting in Idle would skip OnEnterIdleState.
CharacterBase::CharacterBase()
    : _characterStateMachine(std::make_unique<CharacterStateMachine>(CharacterState::None))
{
}

// Defined where CharacterStateMachine is a complete type, which the owning pointer needs in order
// to delete it.
CharacterBase::~CharacterBase() = default;

// Has to run before Initialize, which already changes the state to Idle and walks _lineMovers. The
// ragdoll's death event is hooked up here as well, so a body destroyed by damage ends in
// ChangeState(Dead).
void CharacterBase::Awake()
{
    _characterStateMachine->GetState(State::Idle)->OnEnter.Subscribe(this, &CharacterBase::OnEnterIdleState);
    _characterStateMachine->GetState(State::Damaged)->OnEnter.Subscribe(this, &CharacterBase::OnEnterDamagedState);
    _characterStateMachine->GetState(State::Dead)->OnEnter.Subscribe(this, &CharacterBase::OnEnterDeadState);
    // Each mover is paired with its field name so that an unset one can be reported by name.
    const std::pair<const engine::Ref<LineMover>*, const char*> movers[] = {
        {&_spineLineMover, "_spineLineMover"},
        {&_weaponLineMover, "_weaponLineMover"},
        {&_invalidInputVisualizerLineMover, "_invalidInputVisualizerLineMover"}};
    for (const auto& [mover, name] : movers) {
        // Unset movers are left out of the list, so the loops over _lineMovers can dereference
        // entries without a check. Code that uses one of the three fields directly has to test it.
        if (!Utilities::ReportUnsetField(*this, *mover, "CharacterBase.Awake", name)) {
            _lineMovers.push_back(*mover);
            (*mover)->AddPosition(engine::Vector3());
        }
    }
    if (DestructibleVoxelRagdoll* ragdoll = _destructibleVoxelRagdoll.Get()) {
        ragdoll->OnDeadMesh.Subscribe(this, &CharacterBase::OnDeadMeshHandler);
    }
}

// Undoes the subscriptions of Awake and Initialize, so the relays and the ragdoll do not call into
// a destroyed fighter. The references are tested first because those objects may already be gone.
void CharacterBase::OnDestroy()
{
    if (DestructibleVoxelRagdoll* ragdoll = _destructibleVoxelRagdoll.Get()) {
        ragdoll->OnDeadMesh.Unsubscribe(this, &CharacterBase::OnDeadMeshHandler);
    }
    // The bounds handlers were subscribed only with this option on, and Initialize sets the
    // option, so a fighter that was not initialised has to match the field's starting value.
    if (_resolveOverlapBetweenCharactersEnabled) {
        if (TriggerEnterEventHandlerBroadcast* enter = _characterBoundsTriggerEnterHandlersBroadcast.Get()) {
            enter->OnTriggerEnterHandler.Unsubscribe(this, &CharacterBase::OnCharacterBoundsTriggerEnterHandler);
        }
        if (TriggerExitEventHandlerBroadcast* exit = _characterBoundsTriggerExitHandlersBroadcast.Get()) {
            exit->OnTriggerExitHandler.Unsubscribe(this, &CharacterBase::OnCharacterBoundsTriggerExitHandler);
        }
    }
}

// Sets the fighter up for a level. The character arguments, the ragdoll arguments and the ragdoll
// itself are dereferenced and must be set, while the reinforcement data may be null. The order
// matters: scales are measured before the rate is computed, the ragdoll arguments are completed
// before the ragdoll reads them, and the weapon manager is set up before the right hand asks it
// how to behave.
void CharacterBase::Initialize(const CharacterBaseArgs& args)
{
    _characterArgs = args.CharacterArgs;
    const CharacterArgs& characterArgs = *_characterArgs;
    _currentPowerLevel = args.InitialPowerLevel;
    _currentLifeLevel = args.InitialLifeLevel;
    const ReinforcementDataScriptableObject* reinforcement = args.ReinforcementDataScriptableObject.get();
    // True implies that the data pointer is not null, which ApplyReinforcementRate relies on when
    // it dereferences it.
    _reinforcementEnabled = reinforcement != nullptr && reinforcement->ReinforcementFunctionEnabled();

    DestructibleVoxelRagdoll& ragdoll = *_destructibleVoxelRagdoll;
    ragdoll.Prepare();

    _characterSideType = args.CharacterSideType;
    _systemService = characterArgs.SystemService;
    _soundController = characterArgs.SoundController;
    _cameraController = characterArgs.CameraController();
    _characterHitStopData = characterArgs.CharacterHitStopData;
    _characterNockBackData = characterArgs.CharacterNockBackData;
    _rightHandIKShakeEnabled = characterArgs.RightHandIKShakeEnabled;
    _rightHandIKMoveAttribute = characterArgs.RightHandIKMoveAttribute;
    _rightHandIKTargetAlwaysPointParameters = characterArgs.RightHandIKTargetParameters;
    _resolveOverlapBetweenCharactersEnabled = characterArgs.ResolveOverlapBetweenCharactersEnabled;
    _resolveOverlapClampAreaMin = characterArgs.ResolveOverlapClampAreaMin;
    _resolveOverlapClampAreaMax = characterArgs.ResolveOverlapClampAreaMax;

    // Taken after Prepare. SpinePosition and the movement methods work on this body, so they need
    // Initialize to have run.
    _spineRigidbody = ragdoll.SpineRigidbody();
    _rightHandRigidbody = ragdoll.RightHandRigidbody();

    // Measured before UpdateScaleByPartsRate can change the transform. The local scale is the base
    // for resizing, the world scale feeds the size-dependent rate and the strength of the body
    // shake. Only x is read, and resizing later writes one value to all three axes.
    _initialScale = GetTransform()->LocalScale().x;
    _initialLossyScale = GetTransform()->LossyScale().x;
    _targetMaxScale = _initialScale * _maxScaleMultiplier;

    // A reference to the caller's object: the rate and the collider choice below are written into
    // it and are still there after the call.
    DestructibleVoxelRagdollArgs& ragdollArgs = *args.DestructibleVoxelRagdollArgs;
    ApplyReinforcementRate(ragdollArgs, characterArgs, reinforcement);

    // Leaves None, which runs OnEnterIdleState and plays the Idle animation.
    ChangeState(State::Idle);

    if (_characterNockBackData) {
        ragdoll.ActiveRagdollController()->SetShockData(_characterNockBackData->RootJointShockData,
                                                        _characterNockBackData->ChildJointShockData);
    }

    // Must be set before the next call, which passes the arguments to the ragdoll. Part colliders
    // are used only when hits are taken per voxel part.
    ragdollArgs.UsePartsCollider = _characterHitMode == Game::CharacterHitMode::VoxelParts;
    ragdoll.Initialize(ragdollArgs);
    // Without a camera controller the ragdoll is given a null camera.
    ragdoll.SetTargetCamera(_cameraController ? _cameraController->CameraEntity() : nullptr);

    BindIKTargets();

    // The two relays are dereferenced without a check, so a fighter with this option on needs both
    // of them assigned.
    if (_resolveOverlapBetweenCharactersEnabled) {
        _characterBoundsTriggerEnterHandlersBroadcast->OnTriggerEnterHandler.Subscribe(
            this, &CharacterBase::OnCharacterBoundsTriggerEnterHandler);
        _characterBoundsTriggerExitHandlersBroadcast->OnTriggerExitHandler.Subscribe(
            this, &CharacterBase::OnCharacterBoundsTriggerExitHandler);
    }

    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->Initialize(characterArgs.LineMoverArgs.get());
    }

    // An empty id is only logged; the weapon manager is still initialised and receives it.
    if (args.InitialMainWeaponId.empty()) {
        LoggerProxy::Log("[CharacterBase.Initialize] initialMainWeaponId is null");
    }
    // Chooses which side's extend and stretch options the weapon manager gets.
    const bool isPlayerSide = _characterSideType == CharacterSideType::Player;
    _characterWeaponManager->Initialize(
        this, args.WeaponDataScriptableObject, args.ReinforcementDataScriptableObject,
        characterArgs.NakedWeaponAttackForceEnabled, characterArgs.WeaponBreakableEnabled,
        characterArgs.WeaponTrailEnabled,
        isPlayerSide ? characterArgs.PlayerWeaponExtendBoundsEnabled : characterArgs.EnemyWeaponExtendBoundsEnabled,
        isPlayerSide ? characterArgs.PlayerWeaponStretchBoundsEnabled : characterArgs.EnemyWeaponStretchBoundsEnabled,
        characterArgs.WeaponGunShootJointEnabled, characterArgs.WeaponGunShootNoticeEnabled,
        characterArgs.FixWeaponMoveAnchorCondition, args.InitialMainWeaponId);
    // Set before CheckRightHandIKTargetBehaviour, which asks the manager for this flag.
    _characterWeaponManager->SetNeedsAlwaysPointMainWeapon(characterArgs.WeaponPointToTargetEnabled);
    _characterWeaponManager->SetNeedsAlwaysLookOtherSideCharacter(characterArgs.AlwaysLookOtherSideCharacterEnabled);

    // Runs after BindIKTargets, which initialised the right hand with defaults; here it is
    // initialised again to suit the weapon's pointing mode.
    CheckRightHandIKTargetBehaviour();
    CreateMoveSound();
    // Set last, as UpdateScaleByPartsRate waits for it before using the measured scales.
    _isInitialized = true;
}

void CharacterBase::ApplyReinforcementRate(DestructibleVoxelRagdollArgs& ragdollArgs,
                                           const CharacterArgs& characterArgs,
                                           const ReinforcementDataScriptableObject* reinforcement) const
{
    // A fighter of world scale 4 keeps its rate; a larger one gets more hit points.
    ragdollArgs.ReinforcementRateMultiplier +=
        characterArgs.CharacterSizeMultiplierWithReinforcementRate * (_initialLossyScale * kDefaultScaleRate - 1.0f);
    // The size term above still applies when reinforcement is off or has no data.
    if (!_reinforcementEnabled) {
        return;
    }
    const double lifeRateMultiplier = reinforcement->GetLifeMultiplier(_currentLifeLevel);
    ragdollArgs.ReinforcementRateMultiplier *= lifeRateMultiplier;
    LoggerProxy::Log("[CharacterBase.Initialize] power: " + std::to_string(_currentPowerLevel) +
                     ", life: " + std::to_string(_currentLifeLevel) +
                     ", lifeRateMultiplier: " + std::to_string(lifeRateMultiplier) +
                     ", reinforcementRateMultiplier: " + std::to_string(ragdollArgs.ReinforcementRateMultiplier));
}

// Connects the two hands and two feet to the body's IK controller, then initialises the targets.
// The resulting list is what ManualFixedUpdate steps, and clearing it first keeps a repeated call
// from doubling the entries.
void CharacterBase::BindIKTargets()
{
    _ikTargetControllers.clear();
    for (const engine::Ref<IKTargetController>& target : {_leftHandIKTargetController, _rightHandIKTargetController,
                                                          _leftFootIKTargetController, _rightFootIKTargetController}) {
        _humanoidIKController->SetIKTarget(target->IKGoal(), target->ChaseTarget());
    }
    _ikTargetControllers = {_leftHandIKTargetController, _rightHandIKTargetController, _leftFootIKTargetController,
                            _rightFootIKTargetController};
    for (const engine::Ref<IKTargetController>& target : _ikTargetControllers) {
        target->Initialize();
    }
}

// The sound is optional. Without the option or the prefab the instance stays unset, which is why
// the other methods test it before use.
void CharacterBase::CreateMoveSound()
{
    if (!_characterArgs->CharacterMoveSoundEnabled || !_characterArgs->CharacterMoveSoundControllerPrefab) {
        return;
    }
    // Created under the fighter's transform, so it belongs to this fighter while the prefab stays
    // shared.
    CharacterMoveSoundController* sound =
        engine::Instantiate(*_characterArgs->CharacterMoveSoundControllerPrefab, GetTransform());
    sound->Initialize();
    _characterMoveSoundControllerInstance = sound;
}

// Can be called on a fighter whose head is already gone: the head is then left alone and only the
// body changes, so a new skin does not bring a destroyed head back.
void CharacterBase::SetSkin(const CharacterSkinData& skin)
{
    if (!HeadBoneDestroyed()) {
        ReplaceHead(skin);
    }
    _characterView->SetBodySkin(skin);
}

// A fighter without a head bone counts as not destroyed.
bool CharacterBase::HeadBoneDestroyed() const
{
    return _headVoxelBone && _headVoxelBone->IsDestructed();
}

// Swaps the head block on the head bone. The old one is disposed of before the new skin is looked
// at, so a skin without a head prefab leaves the fighter with none. The new block is initialised
// first, then bound to the bone, then asked for its face controller.
void CharacterBase::ReplaceHead(const CharacterSkinData& skin)
{
    // Read before DisposeHead clears the reference, as the log line below still needs the name.
    const std::string previous = _headVoxelProxyBlock ? _headVoxelProxyBlock->Name() : std::string("none");
    if (_headVoxelProxyBlock) {
        DisposeHead();
    }
    LoggerProxy::Log("[CharacterBase.SetSkin] head prefab: " +
                     (skin.HeadPrefab ? skin.HeadPrefab->Name() : std::string("none")) + ", anchor: " +
                     (_headSpawnAnchor ? _headSpawnAnchor->GetGameObject()->Name() : std::string("none")) +
                     ", previous head: " + previous);
    // The catalogue reports a skin without a head; the fighter goes on without one.
    if (!skin.HeadPrefab) {
        return;
    }
    DestructibleVoxelProxyBlockHead* head = engine::Instantiate(*skin.HeadPrefab, _headSpawnAnchor.Get());
    // A local rotation, so the head is turned relative to its spawn anchor.
    head->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 90.0f));
    // An unset record counts as the option being off, for the hit stop data as well as for the
    // character arguments.
    head->Initialize(_characterHitStopData && _characterHitStopData->ReceiveDamageShockViewEnabled,
                     _characterArgs && _characterArgs->HeadFlyToCameraWhenBrokenEnabled);
    head->SetBreakForceEnabled(true);
    _headVoxelBone->BindProxyBlock(head);
    _headVoxelProxyBlock = head;
    const FacialExpressionBehaviour* facial =
        _characterArgs ? _characterArgs->FacialExpressionBehaviour.get() : nullptr;
    // Without facial data the face is still set up in the skin's mode, but with changes of
    // expression turned off.
    const bool changeFacialEnabled = facial != nullptr && facial->ChangeFacialEnabled;
    _targetFacialExpressionControllerBase = head->InitializeFacial(skin.FacialMode, changeFacialEnabled);
}

// Destroys the head object, clears the reference and releases the bone. Clearing it here makes the
// later checks for a head skip the old one, and unbinding leaves the bone free for the next block.
void CharacterBase::DisposeHead()
{
    if (DestructibleVoxelProxyBlockHead* head = _headVoxelProxyBlock.Get()) {
        engine::Destroy(head->GetGameObject());
    }
    _headVoxelProxyBlock = nullptr;
    if (_headVoxelBone) {
        _headVoxelBone->UnbindProxyBlock();
    }
}

// Steps the visible side of the fighter for a frame. It goes on after death too, so the broken
// body and its effects keep moving; the IsDead checks switch off just the parts that should end.
void CharacterBase::ManualUpdate(const CharacterList& characters)
{
    _characterStateMachine->ManualUpdate();
    if (IsDead()) {
        StopReceiveDamageShockView();
    }
    // Null when there is no nearest fighter to find; the weapon manager is handed the result as it
    // is.
    CharacterBase* nearest = CharacterUtilities::FindNearestCharacter(this, characters);
    DestructibleVoxelRagdoll& ragdoll = *_destructibleVoxelRagdoll;
    // The manager returns the weapon's recoil, which is then applied to the hand as an impulse. It
    // also gets the body's shake offset, so the weapon can follow the shaking body.
    const engine::Vector3 recoil =
        _characterWeaponManager->ManualUpdate(_currentPowerLevel, nearest, ragdoll.GetBodyShakeViewOffset(1.0f));
    if (_rightHandRigidbody) {
        _rightHandRigidbody->AddForce(recoil, engine::ForceMode::Impulse);
    }
    if (DestructibleVoxelProxyBlockHead* head = _headVoxelProxyBlock.Get()) {
        head->ManualUpdate();
        // A dead fighter's head stops turning to the camera and no longer receives the shake
        // offset. A living one gets the same offset as the weapon, which keeps the two together.
        if (IsDead()) {
            head->SetEnabledLookAtCamera(false);
        } else {
            head->SetViewOffset(ragdoll.GetBodyShakeViewOffset(1.0f));
        }
    }
    ragdoll.ManualUpdate();
    if (FacialExpressionControllerBase* face = _targetFacialExpressionControllerBase.Get()) {
        face->ManualUpdate();
    }
    StepDamageShockView();
    // The invalid-input line mover is not stepped here.
    for (LineMover* mover : {_spineLineMover.Get(), _weaponLineMover.Get()}) {
        if (mover != nullptr) {
            mover->ManualUpdate();
        }
    }
    if (CharacterMoveSoundController* sound = _characterMoveSoundControllerInstance.Get()) {
        sound->ManualUpdate();
        // The sound follows the speed of the right hand; without a hand body it is told 0.
        sound->ControlSoundWithSpeed(_rightHandRigidbody ? _rightHandRigidbody->Velocity().Magnitude() : 0.0f);
    }
}

// Draws the damage glow while its timer runs. The curve is evaluated at the timer's progress and
// scaled: a curve value of 0.5 with a rate multiplier of 0.8 shows a rate of 0.4.
void CharacterBase::StepDamageShockView()
{
    if (!_receiveDamageShockViewTimer) {
        return;
    }
    _receiveDamageShockViewTimer->ManualUpdate();
    // The data can be dereferenced because the timer is created only after
    // StartReceiveDamageShockView has checked it.
    const CharacterHitStopData& hitStop = *_characterHitStopData;
    const float k = hitStop.ReceiveDamageShockViewAnimationCurve.Evaluate(_receiveDamageShockViewTimer->Rate());
    ShowDamageShockView(hitStop.ReceiveDamageShockViewEmissionColor, k * hitStop.ReceiveDamageShockViewRateMultiplier);
    // Tested after drawing, so the curve's value at the end of the timer is still shown before the
    // timer goes.
    if (_receiveDamageShockViewTimer->IsCompleted()) {
        StopReceiveDamageShockView();
    }
}

// Applies the glow to the body and to the separate head block, which would otherwise keep its old
// colour.
void CharacterBase::ShowDamageShockView(const engine::Color& color, float rate) const
{
    _destructibleVoxelRagdoll->UpdateReceiveDamageShockView(color, rate);
    if (DestructibleVoxelProxyBlockHead* head = _headVoxelProxyBlock.Get()) {
        head->UpdateReceiveDamageShockView(color, rate);
    }
}

// Restarts the glow from its beginning, even when one is still running. Without hit stop data, or
// with the option off, no timer is made and StepDamageShockView has nothing to do.
void CharacterBase::StartReceiveDamageShockView()
{
    if (!_characterHitStopData || !_characterHitStopData->ReceiveDamageShockViewEnabled) {
        return;
    }
    LoggerProxy::Log("[CharacterBase.StartReceiveDamageShockView] name: " + ParentName(*this));
    StopReceiveDamageShockView();
    _receiveDamageShockViewTimer =
        std::make_unique<Utilities::Timer>(_characterHitStopData->ReceiveDamageShockViewDuration);
    _receiveDamageShockViewTimer->Start();
}

// Ends the timer but does not touch the colour already drawn. OnEnterDeadState therefore draws a
// rate of 0 after calling it. Calling it with no timer does nothing.
void CharacterBase::StopReceiveDamageShockView()
{
    if (_receiveDamageShockViewTimer) {
        _receiveDamageShockViewTimer->Stop();
        _receiveDamageShockViewTimer.reset();
    }
}

// Steps the physical side. The state and the facing are settled first, then the body, its size and
// the weapon. The right hand target is moved before the loop that steps the IK targets, so the
// hand works with this step's aim. Overlaps come last, after the fighter's own movement.
void CharacterBase::ManualFixedUpdate(const CharacterList& characters)
{
    BeforeFixedUpdate();
    // The timer decides when a hit reaction ends; other states ignore it.
    if (_characterStateMachine->IsEqualsCurrentState(State::Damaged) && _keepDamagedStateTimer) {
        if (_keepDamagedStateTimer->ManualFixedUpdate()) {
            // OnEnterIdleState destroys the timer during this call, so the timer must not be used
            // after it.
            ChangeState(State::Idle);
        }
    }
    CharacterBase* nearest = CharacterUtilities::FindNearestCharacter(this, characters);
    if (_characterWeaponManager->NeedsAlwaysLookOtherSideCharacter() && nearest != nullptr) {
        // Faces the nearest fighter: -1 when it stands to the left, 1 when it stands to the right
        // or at the same x.
        SetRootRotation(SpinePosition().x > nearest->SpinePosition().x ? -1.0f : 1.0f);
    }
    _characterStateMachine->ManualFixedUpdate();
    _destructibleVoxelRagdoll->ManualFixedUpdate();
    if (DestructibleVoxelProxyBlockHead* head = _headVoxelProxyBlock.Get()) {
        head->ManualFixedUpdate();
    }
    UpdateScaleByPartsRate();
    _characterWeaponManager->ManualFixedUpdate();
    // The hand either aims at the nearest fighter or swings freely. With aiming on and no fighter
    // near, the target is left where it is.
    if (_characterWeaponManager->NeedsAlwaysPointMainWeapon()) {
        if (nearest != nullptr) {
            const engine::Vector3 target = nearest->SpinePosition();
            // The target's z is replaced by 0, so the aim is taken at the fighting plane.
            _rightHandIKTargetController->PointToTarget({target.x, target.y, 0.0f}, SpinePosition());
        }
    } else {
        UpdateRightHandSwing(characters);
    }
    for (const engine::Ref<IKTargetController>& target : _ikTargetControllers) {
        target->ManualFixedUpdate();
    }
    UpdateShoulderRotation();
    if (_resolveOverlapBetweenCharactersEnabled) {
        ResolveOverlaps();
    }
}

// Resizes the fighter by its parts rate. Up to a rate of 1 t is 0, and from 2 on it is 1. With an
// initial scale of 1, a target of 1.5 and a straight curve, a rate of 1.4 gives t = 0.4 and a
// scale of 1.2. The curve's result is clamped, so the scale stays between the two ends.
void CharacterBase::UpdateScaleByPartsRate()
{
    if (!_isInitialized || !_enabledScaleByPartsRate) {
        return;
    }
    const DestructibleVoxelSkinnedMesh* mesh = ControlDestructibleVoxelSkinnedMesh();
    const float t = engine::Clamp01(mesh->VoxelPartsRate() - 1.0f);
    const float s =
        _initialScale + (_targetMaxScale - _initialScale) * engine::Clamp01(_scaleAnimationCurve.Evaluate(t));
    GetTransform()->SetLocalScale({s, s, s});
}

// Turns the shoulder a fraction of the way to the target per physics step; a rate of 0.2 covers a
// fifth of the remaining angle. Nothing happens before the first move on a line, because
// UpdateTargetShoulderRotation has not worked out a target by then.
void CharacterBase::UpdateShoulderRotation()
{
    if (!_isMovedOnce || !_rightShoulderRigidbody) {
        return;
    }
    const engine::Quaternion r = engine::Quaternion::Slerp(_rightShoulderRigidbody->Rotation(),
                                                           _targetShoulderRotation, _shoulderRotationSlerpRate);
    // In the remaining modes the rotation is computed but not applied.
    const bool turns = _shoulderRotationMode == ShoulderRotationMode::Always ||
                       (_shoulderRotationMode == ShoulderRotationMode::OnlyMoving && IsMoving());
    if (turns) {
        _rightShoulderRigidbody->MoveRotation(r);
    }
}

// Turns the body to one side and stores the matching directions. Only a value above 0 means right,
// so 0 turns the body left. _rightDir is the axis about which UpdateTargetShoulderRotation turns
// the shoulder, and its sign of z tells that method which side the fighter faces.
void CharacterBase::SetRootRotation(float axisX)
{
    const bool right = axisX > 0.0f;
    _destructibleVoxelRagdoll->ActiveRagdollController()->SetRootRotation(
        engine::Quaternion::Euler(right ? 90.0f : -90.0f, 0.0f, 0.0f));
    _forwardDir = engine::Vector3(axisX, 0.0f, 0.0f);
    _rightDir = right ? engine::Vector3(0.0f, 0.0f, -1.0f) : engine::Vector3(0.0f, 0.0f, 1.0f);
}

// Moves the free hand in a wave, with its own period and offset for x and y. The strength is 1 up
// to the offset distance and fades beyond it: with an attenuation of 1 and an offset of 2, an
// enemy at distance 3 leaves exp(-1), about 0.37. The min keeps a close enemy from raising it
// above 1.
void CharacterBase::UpdateRightHandSwing(const CharacterList& targets)
{
    if (!_rightHandIKShakeEnabled || !_rightHandIKMoveAttribute) {
        return;
    }
    const CharacterIKMoveAttribute& swing = *_rightHandIKMoveAttribute;
    const float distance = CharacterUtilities::GetNearestCharacterDistance(this, targets);
    const float a = std::min(1.0f, std::exp(-swing.ShakeAttenuationWithEnemyDistance *
                                            (distance - swing.ShakeAttenuationWithEnemyDistanceConstantOffset)));
    const float time = engine::Time::PhysicsTime();
    _rightHandIKTargetController->Move(
        engine::Vector3(a * std::sin(swing.ShakePeriodOffset.x + time * swing.ShakePeriodSpeed.x),
                        a * std::sin(swing.ShakePeriodOffset.y + time * swing.ShakePeriodSpeed.y), 0.0f));
}

// Remembers a pair of touching fighters for ResolveOverlaps. A pair is stored once, however often
// the event comes, as a second entry would push the fighter twice per step.
void CharacterBase::OnCharacterBoundsTriggerEnterHandler(engine::Collider* other, engine::Collider* own)
{
    CharacterBase* self = nullptr;
    CharacterBase* otherCharacter = nullptr;
    if (!FindOverlapPair(other, own, self, otherCharacter)) {
        return;
    }
    const bool known = std::any_of(
        _characterOverlapDataList.begin(), _characterOverlapDataList.end(), [&](const CharacterOverlapData& data) {
            return data.SelfCharacter.Get() == self && data.OtherCharacter.Get() == otherCharacter;
        });
    if (!known) {
        _characterOverlapDataList.push_back({self, otherCharacter});
    }
}

// Removes the pair when the bounds part. Pairs whose fighter dies without an exit event are
// dropped by ResolveOverlaps instead.
void CharacterBase::OnCharacterBoundsTriggerExitHandler(engine::Collider* other, engine::Collider* own)
{
    CharacterBase* self = nullptr;
    CharacterBase* otherCharacter = nullptr;
    if (!FindOverlapPair(other, own, self, otherCharacter)) {
        return;
    }
    std::erase_if(_characterOverlapDataList, [&](const CharacterOverlapData& data) {
        return data.SelfCharacter.Get() == self && data.OtherCharacter.Get() == otherCharacter;
    });
}

// Turns two colliders into two fighters by searching upwards from each. It fails for a missing
// collider, for another collider outside the character bounds layer, and when either side has no
// fighter above it. The two outputs are meaningful only when it returns true.
bool CharacterBase::FindOverlapPair(engine::Collider* other, engine::Collider* own, CharacterBase*& self,
                                    CharacterBase*& otherCharacter) const
{
    if (other == nullptr || own == nullptr ||
        other->GetGameObject()->Layer() != engine::LayerNames::NameToLayer(CHARACTER_BOUNDS)) {
        return false;
    }
    self = Utilities::ComponentUtilities::FindInParents<CharacterBase>(own->GetTransform());
    otherCharacter = Utilities::ComponentUtilities::FindInParents<CharacterBase>(other->GetTransform());
    return self != nullptr && otherCharacter != nullptr;
}

// Pushes apart the remembered pairs in which neither fighter is moving along a line; a moving one
// keeps its path, and its pair stays in the list for later steps.
void CharacterBase::ResolveOverlaps()
{
    // Runs backwards so that erasing an entry shifts only those already visited.
    for (std::size_t index = _characterOverlapDataList.size(); index-- > 0;) {
        // A copy, because erasing the entry would leave a reference into the list dangling.
        const CharacterOverlapData overlap = _characterOverlapDataList[index];
        if (!overlap.IsValid()) {
            _characterOverlapDataList.erase(_characterOverlapDataList.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (overlap.SelfCharacter->IsMoving() || overlap.OtherCharacter->IsMoving()) {
            continue;
        }
        ResolveOverlap(overlap);
    }
}

// Full strength up to the constant distance, then falling off exponentially.
void CharacterBase::ResolveOverlap(const CharacterOverlapData& overlap) const
{
    // Only this side of the pair is moved here, away from the other fighter.
    CharacterBase& self = *overlap.SelfCharacter;
    const engine::Vector3 own = self.SpinePosition();
    const engine::Vector3 delta = own - overlap.OtherCharacter->SpinePosition();
    const float d = delta.Magnitude();
    // Coinciding spines give no direction and therefore no push.
    const engine::Vector3 dir = d <= kMinOverlapDistance ? engine::Vector3() : delta / d;
    // With an attenuation of 2 and a constant distance of 1, spines 1.5 apart get 1 / exp(1),
    // about 0.37 of the force. At a distance of 1 or less the min holds it at the full force.
    const float f = _characterBoundsResolveOverlapForce *
                    std::min(1.0f, 1.0f / std::exp(_characterBoundsResolveOverlapDistanceAttenuation *
                                                   (d - _characterBoundsResolveOverlapConstantDistance)));
    // Fighters driven by PID forces get a push; every other one is placed.
    engine::Rigidbody& spine = *self._spineRigidbody;
    // An exact type comparison: a class derived from CharacterPID would be placed like the others.
    if (typeid(self) == typeid(CharacterPID)) {
        spine.AddForce(dir * f, _characterBoundsResolveOverlapForceMode);
        return;
    }
    // The same value that serves as a force above is a distance here, and the resulting point is
    // held inside the clamp area.
    spine.MovePosition(engine::Vector3::Min(engine::Vector3::Max(own + dir * f, _resolveOverlapClampAreaMin),
                                            _resolveOverlapClampAreaMax));
}

// The single way into a new state. A switch to the current state is ignored, so a further heavy
// hit during Damaged does not restart its timer or animation. Dead is final: a running timer or a
// late hit cannot bring the fighter back to Idle or Damaged.
void CharacterBase::ChangeState(CharacterState state)
{
    const CharacterState current = _characterStateMachine->CurrentState();
    if (state == current || current == State::Dead) {
        return;
    }
    LoggerProxy::Log("[CharacterBase.ChangeState] " + NameOf(current) + " -> " + NameOf(state));
    _characterStateMachine->ChangeState(state, true);
}

CharacterBase::CharacterState CharacterBase::CurrentState() const { return _characterStateMachine->CurrentState(); }

// Also drops the damage timer, so an old reaction cannot end a later one early.
void CharacterBase::OnEnterIdleState()
{
    if (engine::Animator* animator = _destructibleVoxelRagdoll->Animator()) {
        animator->Play("Idle");
    }
    _keepDamagedStateTimer.reset();
}

// Shows the reaction and starts the timer that ManualFixedUpdate uses to return to Idle. The timer
// is made whether or not knock back is enabled, as the fighter would otherwise stay in Damaged.
void CharacterBase::OnEnterDamagedState()
{
    if (FacialExpressionControllerBase* face = _targetFacialExpressionControllerBase.Get()) {
        face->ChangeDamagedFacialExpression();
    }
    if (_characterNockBackData && _characterNockBackData->NockBackEnabled) {
        _destructibleVoxelRagdoll->ActiveRagdollController()->SetShock(-1.0f);
        if (engine::Animator* animator = _destructibleVoxelRagdoll->Animator()) {
            animator->PlayInFixedTime("Damage", -1, kDamageAnimationStartTime);
        }
    }
    _keepDamagedStateTimer = std::make_unique<Utilities::Timer>(_keepDamagedStateDuration);
    _keepDamagedStateTimer->Start();
}

// Brings the fighter to rest and announces the death. The time and the causer are stored before
// OnCharacterDied is raised, and the event comes last, so listeners find the movers cleared and
// the weapon informed.
void CharacterBase::OnEnterDeadState()
{
    LoggerProxy::Log("[CharacterBase.OnEnterDeadState] owner participant: " + ParentName(*this));
    if (engine::Animator* animator = _destructibleVoxelRagdoll->Animator()) {
        animator->Play("Idle");
    }
    // IsDead asks for this time as well as for the state.
    _deadTime = engine::Time::FrameTime();
    // Kill has already set a causer. With none set, the hit points ran out, and the last attacker
    // recorded by ReceiveDamage is credited.
    if (_deadCauser == DeadCauserType::None) {
        _deadCauser = DeadCauserType::ZeroHitPoint;
        _deadCauserCharacter = _lastReceivedDamageCauserCharacter;
    }
    StopReceiveDamageShockView();
    // A rate of 0 wipes the glow that the stopped timer left on the body and the head.
    ShowDamageShockView(engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
    StopAndClearLineMovers();
    ClearCharacterOverlapData();
    _characterWeaponManager->OnDeadCharacter();
    OnCharacterDied.Raise(this);
}

// Ends the fighter for a reason other than lost hit points. The causer is stored before the state
// changes, because OnEnterDeadState would otherwise record ZeroHitPoint and credit the last
// attacker.
void CharacterBase::Kill(DeadCauserType causer)
{
    _deadCauser = causer;
    _destructibleVoxelRagdoll->SetNeedsDead(true);
    ChangeState(State::Dead);
}

// Reached from the ragdoll when its mesh dies, which can happen inside the ApplyDamage call of
// ReceiveDamage. After Kill it changes nothing, since the fighter is already dead.
void CharacterBase::OnDeadMeshHandler(DestructibleVoxelMesh* /*mesh*/) { ChangeState(State::Dead); }

void CharacterBase::AbortAttack()
{
    _characterWeaponManager->AbortAttack();
    if (CharacterMoveSoundController* sound = _characterMoveSoundControllerInstance.Get()) {
        sound->Stopping();
    }
}

// With the last hit at minus infinity, the elapsed time is infinite and exceeds any finite
// interval, so the next heavy hit need not wait.
void CharacterBase::ResetAttackingStates() { _lastHitStopTime = -std::numeric_limits<float>::infinity(); }

// Decides whether a contact counts as a real attack. A melee weapon has to be carried along a line
// at that moment, while a gun's hit counts from a standing fighter too. A weapon of another kind,
// or none, does not qualify.
bool CharacterBase::QualifiesForAttackingDamage(const AttackingData& attackingData) const
{
    const WeaponBase* weapon = attackingData.WeaponBase.Get();
    return attackingData.AllowHitStop && ((IsMelee(weapon) && IsMoving()) || IsGun(weapon));
}

// A shield is hit only by a WeaponMelee of a moving fighter. This is narrower than IsMelee, which
// accepts whatever derives from WeaponMeleeBase.
bool CharacterBase::QualifiesForShieldHit(const AttackingData& attackingData, const WeaponBase& otherWeapon) const
{
    return dynamic_cast<const WeaponMelee*>(attackingData.WeaponBase.Get()) != nullptr &&
           dynamic_cast<const WeaponShield*>(&otherWeapon) != nullptr && IsMoving() && attackingData.AllowHitStop;
}

// Spaces out heavy hits. With an interval of 0.2 and the last hit at 5.0, a contact at 5.1 is
// refused and one at 5.3 passes. Fighters, shields and gimmicks share the time stamp, so striking
// one of them delays the effects on the others.
bool CharacterBase::PassesHeavyHitInterval() const
{
    return engine::Time::PhysicsTime() - _lastHitStopTime > _enabledAttackInterval && !IsAttackBlocking();
}

// Passes the hit to the joint's living part nearest to its source. A joint without a bone, or a
// bone with no living part left, takes nothing.
void CharacterBase::AttackToJoint(AttackingData& attackingData, CharacterBase* victim,
                                  ActiveRagdoll::ActiveRagdollJoint* joint)
{
    const DestructibleVoxelBone* bone = joint->DestructibleVoxelBone();
    if (DestructibleVoxelParts* parts = bone != nullptr ? bone->PickAliveNearestParts(attackingData.SrcPosition)
                                                        : nullptr) {
        AttackToVoxelParts(attackingData, victim, parts);
    }
}

// Handles a contact with a part of another fighter. Only the heavy effects wait for the interval;
// the pushes and the damage go through on contacts in between as well.
void CharacterBase::AttackToVoxelParts(AttackingData& attackingData, CharacterBase* victim,
                                       DestructibleVoxelParts* parts)
{
    const double damage = attackingData.DamageValue;
    // Decided once, before the heavy hit changes any state, so that ReceiveDamage gets the same
    // verdict.
    const bool isAttackingDamage = QualifiesForAttackingDamage(attackingData);
    if (isAttackingDamage && PassesHeavyHitInterval()) {
        ApplyHeavyHit(attackingData, *victim, *parts);
    }
    if (ActiveRagdoll::ActiveRagdollJoint* joint = parts->FindParentJoint(kParentJointSearchDepth)) {
        // Points from the weapon's anchor to the joint, so a positive force drives the joint away
        // from the weapon.
        const engine::Vector3 dir =
            DirectionOrZero(joint->Rigidbody()->Position() - attackingData.WeaponBase->AnchorPosition());
        if (attackingData.PushForce > 0.0f) {
            joint->AddForce(dir * attackingData.PushForce, engine::ForceMode::Force);
        }
        if (attackingData.ImpactForce > 0.0f) {
            joint->AddForce(dir * attackingData.ImpactForce, engine::ForceMode::Impulse);
        }
    }
    if (damage > 0.0) {
        victim->ReceiveDamage(this, attackingData.MoveAnchor.Get(), parts, damage, isAttackingDamage);
    }
}

// Plays out a heavy hit on both fighters. The time stamp comes first and opens the new interval.
// The attacker's run of hits grows while the victim's falls back to 0, so a counterattack ends a
// run. The victim shakes strongly and the attacker weakly, in the same direction. Damage is not
// dealt here; the caller does that afterwards.
void CharacterBase::ApplyHeavyHit(const AttackingData& attackingData, CharacterBase& victim,
                                  const DestructibleVoxelParts& parts)
{
    _lastHitStopTime = engine::Time::PhysicsTime();
    victim._hasReceivedHeavyDamage = true;
    attackingData.WeaponBase->EmitHitParticle(parts.WorldCenterPosition());
    const engine::Vector3 attackDir = DirectionOrZero(victim.SpinePosition() - SpinePosition());
    // A hit between two fighters that are not the player's gives sound alone, without the stop,
    // the camera shake or the vibration.
    const bool onlySound = !_isPlayer && !victim._isPlayer;
    ++_continuousAttackCount;
    victim._continuousAttackCount = 0;
    victim.ShakeBodyView(Utilities::ObjectShakeType::Strong, attackDir);
    ShakeBodyView(Utilities::ObjectShakeType::Weak, attackDir);
    victim.StartReceiveDamageShockView();
    victim.ChangeState(State::Damaged);
    ApplyHitStopEffect(attackingData, onlySound);
}

// Lets a melee blow land on another fighter's shield. The fighter's own weapons, the attacking
// weapon itself and broken weapons are skipped. The damage goes to the shield, and its owner
// receives none from here.
void CharacterBase::AttackToOtherWeapon(AttackingData& attackingData, WeaponBase* otherWeapon)
{
    if (otherWeapon->OwnerCharacterBase() == this || otherWeapon == attackingData.WeaponBase.Get() ||
        otherWeapon->IsBroken()) {
        return;
    }
    if (!QualifiesForShieldHit(attackingData, *otherWeapon) || !PassesHeavyHitInterval()) {
        return;
    }
    _lastHitStopTime = engine::Time::PhysicsTime();
    const engine::Vector3 otherAnchor = otherWeapon->AnchorPosition();
    attackingData.WeaponBase->EmitHitParticle(otherAnchor);
    // The point of impact is taken halfway between source and shield: (1, 0, 0) and (3, 2, 0) give
    // (2, 1, 0).
    otherWeapon->ApplyDamage(attackingData.DamageValue, (attackingData.SrcPosition + otherAnchor) * 0.5f);
    const CharacterBase* otherOwner = otherWeapon->OwnerCharacterBase();
    // The full effect is used when either the attacker or the shield's owner is the player; a
    // shield without an owner counts as not the player's.
    ApplyHitStopEffect(attackingData, !_isPlayer && !(otherOwner != nullptr && otherOwner->_isPlayer));
}

// Strikes an object of the level. A melee weapon needs a moving fighter, whereas other weapons may
// hit from a standstill.
void CharacterBase::AttackToGimmick(AttackingData& attackingData, GimmickBase* gimmick)
{
    const bool standingMelee = IsMelee(attackingData.WeaponBase.Get()) && !IsMoving();
    if (gimmick->IsBroken() || standingMelee || !attackingData.AllowHitStop || !PassesHeavyHitInterval()) {
        return;
    }
    _lastHitStopTime = engine::Time::PhysicsTime();
    // A gimmick that refuses damage still shows the particle and the hit stop, and still starts
    // the interval.
    if (gimmick->AllowApplyDamage()) {
        DamageData damageData;
        damageData.Damage = attackingData.DamageValue;
        damageData.CauserGameObject = GetGameObject();
        damageData.CauserObject = this;
        gimmick->ApplyDamage(damageData);
    }
    attackingData.WeaponBase->EmitHitParticle(gimmick->AnchorPosition());
    ApplyHitStopEffect(attackingData, !_isPlayer);
}

// Gives the feedback for a heavy hit. With onlySound set, the stop, shake and vibration are left
// out and just the sound players among the weapon's effects run.
void CharacterBase::ApplyHitStopEffect(const AttackingData& attackingData, bool onlySound)
{
    if (!onlySound) {
        // Ends a delay still running before a new one starts. The stopper is looked up a second
        // time for the start, because the first call may have led to its replacement.
        if (GlobalHitStopperObj* stopper = ResolveGlobalHitStopper()) {
            stopper->StopDelay();
        }
        if (GlobalHitStopperObj* stopper = ResolveGlobalHitStopper()) {
            stopper->StartDelay();
        }
        if (CameraController* camera = _cameraController.Get()) {
            camera->ApplyShake();
        }
        if (Vornik::HyperCasual::SystemService* systemService = _systemService.Get()) {
            systemService->VibrateWeak();
        }
    }
    const std::vector<engine::Ref<ExecutorBehaviour>>& effects = attackingData.OnHitEffectExecutorBehaviours;
    // The effects run from last to first, and empty entries are skipped.
    for (auto effect = effects.rbegin(); effect != effects.rend(); ++effect) {
        ExecutorBehaviour* executor = effect->Get();
        if (executor != nullptr && (!onlySound || dynamic_cast<SoundPlayerBase*>(executor) != nullptr)) {
            executor->Execute();
        }
    }
}

// Takes the damage on a part, then the push, then tells the listeners. The attacker may be null,
// but for an attacking hit the causer's move anchor must be set, because its position gives the
// direction.
void CharacterBase::ReceiveDamage(CharacterBase* attacker, engine::Transform* causerMoveAnchor,
                                  DestructibleVoxelParts* parts, double damage, bool isAttackingDamage)
{
    DamageData damageData;
    damageData.Damage = damage;
    damageData.ReceiverGameObject = parts->GetGameObject();
    damageData.CauserGameObject = attacker != nullptr ? attacker->GetGameObject() : nullptr;
    // Before the damage, so a fighter killed by it knows its killer.
    _lastReceivedDamageCauserCharacter = attacker;
    // May kill the fighter on the spot through OnDeadMeshHandler, so the code below can run on a
    // dead one.
    parts->ApplyDamage(damage);
    if (isAttackingDamage) {
        const engine::Vector3 causer = causerMoveAnchor->Position();
        // Two pushes away from the causer, one on the spine and one on the joint of the struck
        // part, each with its own strength. A contact that is not a real attack causes neither.
        _spineRigidbody->AddForce(DirectionOrZero(SpinePosition() - causer) * _blownAwayForceToSpineWhenReceivedDamage,
                                  engine::ForceMode::Force);
        if (ActiveRagdoll::ActiveRagdollJoint* joint = parts->FindParentJoint(kParentJointSearchDepth)) {
            joint->AddForce(DirectionOrZero(joint->Rigidbody()->Position() - causer) *
                                _blownAwayForceToJointWhenReceivedDamage,
                            engine::ForceMode::Force);
        }
    }
    // Raised after the damage, so listeners see the fighter as the hit left it.
    OnReceivedDamage.Raise(damageData, isAttackingDamage, _isReceivingDamage);
}

// Ends the round for this fighter: forgotten pairs are no longer pushed apart, and the movement
// sound stops.
void CharacterBase::ConfirmResult()
{
    ClearCharacterOverlapData();
    Stopping();
}

void CharacterBase::Pause()
{
    if (CharacterMoveSoundController* sound = _characterMoveSoundControllerInstance.Get()) {
        sound->Pause();
    }
}

void CharacterBase::Resume()
{
    if (CharacterMoveSoundController* sound = _characterMoveSoundControllerInstance.Get()) {
        sound->Resume();
    }
}

void CharacterBase::Stopping()
{
    if (CharacterMoveSoundController* sound = _characterMoveSoundControllerInstance.Get()) {
        sound->Stopping();
    }
}

void CharacterBase::SetWeaponAttackingBoundsEnabled(bool enabled)
{
    _characterWeaponManager->SetWeaponAttackingBoundsEnabled(enabled);
}

// The right hand is set up again because the manager is asked afresh whether the weapon has to
// point at the enemy.
void CharacterBase::ReplaceMainWeapon(const std::string& weaponId)
{
    _characterWeaponManager->ReplaceMainWeapon(weaponId, _characterSideType);
    CheckRightHandIKTargetBehaviour();
}

void CharacterBase::TemporaryDisableWeaponPIDAssist() { _characterWeaponManager->TemporaryDisableWeaponPIDAssist(); }

void CharacterBase::DecreaseSpeed(float factor)
{
    _destructibleVoxelRagdoll->ActiveRagdollController()->DecreaseJointsVelocity(factor);
}

// Raises the event alone, without taking hit points, for damage that was applied by other means.
void CharacterBase::FireReceivedDamageHandler(const DamageData& damage, bool needsAbortAttacking)
{
    OnReceivedDamage.Raise(damage, needsAbortAttacking, _isReceivingDamage);
}

// Matches the right hand to the weapon. In pointing mode ManualFixedUpdate aims the hand, so its
// automatic axis movement is turned off and the special parameters apply; otherwise the defaults
// return and the automatic movement is turned on.
void CharacterBase::CheckRightHandIKTargetBehaviour()
{
    IKTargetController& rightHand = *_rightHandIKTargetController;
    if (_characterWeaponManager->NeedsAlwaysPointMainWeapon()) {
        rightHand.Initialize(_rightHandIKTargetAlwaysPointParameters.get());
        rightHand.SetAutoMoveAxisEnabled(false);
    } else {
        rightHand.Initialize();
        rightHand.SetAutoMoveAxisEnabled(true);
    }
}

// Shakes the body within the x-y plane. The z part is dropped before normalising, so an attack
// straight along z gives no direction. The strength grows with the fighter's size: world scale 4
// gives 1, scale 6 gives 1.5.
void CharacterBase::ShakeBodyView(Utilities::ObjectShakeType shakeType, const engine::Vector3& attackDir)
{
    engine::Vector3 flat(attackDir.x, attackDir.y, 0.0f);
    const float length = flat.Magnitude();
    flat = length < kMinShakeDirectionLength ? engine::Vector3() : flat / length;
    _destructibleVoxelRagdoll->ShakeBodyView(shakeType, flat, _initialLossyScale * kDefaultScaleRate);
}

// An unset mover makes this a quiet no-op; the other methods that add, insert or clear positions
// behave the same way.
void CharacterBase::AddPositionToSpineLineMover(const engine::Vector3& position)
{
    if (LineMover* mover = _spineLineMover.Get()) {
        mover->AddPosition(position);
    }
}

void CharacterBase::AddPositionToWeaponMover(const engine::Vector3& position)
{
    if (LineMover* mover = _weaponLineMover.Get()) {
        mover->AddPosition(position);
    }
}

void CharacterBase::AddPositionToInvalidInputVisualizerLineMover(const engine::Vector3& position)
{
    if (LineMover* mover = _invalidInputVisualizerLineMover.Get()) {
        mover->AddPosition(position);
    }
}

void CharacterBase::InsertPositionToSpineLineMover(int index, const engine::Vector3& position)
{
    if (LineMover* mover = _spineLineMover.Get()) {
        mover->InsertPosition(index, position);
    }
}

void CharacterBase::InsertPositionToWeaponMover(int index, const engine::Vector3& position)
{
    if (LineMover* mover = _weaponLineMover.Get()) {
        mover->InsertPosition(index, position);
    }
}

void CharacterBase::ClearInvalidInputVisualizerLineMover()
{
    if (LineMover* mover = _invalidInputVisualizerLineMover.Get()) {
        mover->Clear();
    }
}

// Returns false without a weapon mover and then leaves dir untouched, so callers test the result
// before they use it.
bool CharacterBase::GetEndDirectionOfWeaponLineMover(engine::Vector3& dir) const
{
    const LineMover* mover = _weaponLineMover.Get();
    return mover != nullptr && mover->GetAccEndDirection(3, dir);
}

// The zero vector also stands for an empty line; SpineLineMoverPositionCount tells it from a real
// point at the origin.
engine::Vector3 CharacterBase::GetEndPositionOfSpineLineMover() const
{
    const LineMover* mover = _spineLineMover.Get();
    return mover != nullptr && mover->PositionCount() > 0 ? mover->LastPosition() : engine::Vector3();
}

// Stops a mover before emptying it. ClearLineMovers below empties the lines without calling
// StopMove.
void CharacterBase::StopAndClearLineMovers()
{
    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->StopMove();
        mover->Clear();
    }
}

void CharacterBase::ClearLineMovers()
{
    for (const engine::Ref<LineMover>& mover : _lineMovers) {
        mover->Clear();
    }
}

// Gives the point from which a move is measured. The weapon's anchor is used only while the weapon
// can attack, so a fighter whose weapon is missing or unfit falls back to the spine.
engine::Vector3 CharacterBase::MoveOriginPosition() const
{
    switch (_characterMoveOriginType) {
    case CharacterMoveOriginType::Spine:
        return SpinePosition();
    case CharacterMoveOriginType::WeaponMoveAnchor: {
        const WeaponBase* weapon = _characterWeaponManager->MainWeaponBase();
        return weapon != nullptr && weapon->CanAttack() ? weapon->MoveAnchor()->Position() : SpinePosition();
    }
    }
    return engine::Vector3();
}

// Reads the physics body rather than a transform; calling it before Initialize would dereference
// an unset reference.
engine::Vector3 CharacterBase::SpinePosition() const { return _spineRigidbody->Position(); }

// Uses the head bone and not the head block, so the position is still available after DisposeHead.
engine::Vector3 CharacterBase::HeadPosition() const { return _headVoxelBone->GetTransform()->Position(); }

// Takes the first chest bone, so the authored list must hold at least one.
engine::Vector3 CharacterBase::ChestPosition() const { return _chestBones.front()->GetTransform()->Position(); }

// Needs both the state and a finite time of death, which OnEnterDeadState supplies.
bool CharacterBase::IsDead() const
{
    return _characterStateMachine->IsEqualsCurrentState(State::Dead) && std::isfinite(_deadTime);
}

std::string CharacterBase::CurrentMainWeaponId() const { return _characterWeaponManager->CurrentMainWeaponId(); }

// Falls back to 1, which leaves damage as it is, when the arguments or the attack settings are
// missing. The flag limits the error to one log entry per fighter, as this may be asked for on
// many hits.
float CharacterBase::DamageValueMultiplier() const
{
    const AttackSettingsScriptableObject* settings =
        _characterArgs ? _characterArgs->AttackSettingsScriptableObject.get() : nullptr;
    if (settings == nullptr) {
        if (!_missingAttackSettingsLogged) {
            LoggerProxy::LogError("[CharacterBase.DamageValueMultiplier] " + Name() +
                                  ": no attack settings, damage is not scaled");
            _missingAttackSettingsLogged = true;
        }
        return 1.0f;
    }
    return settings->DamageValueMultiplier();
}

DestructibleVoxelSkinnedMesh* CharacterBase::ControlDestructibleVoxelSkinnedMesh() const
{
    return _destructibleVoxelRagdoll->DestructibleVoxelSkinnedMesh();
}

// Without a spine mover the fighter counts as standing. Its melee blows then do not qualify as
// attacks, and overlaps may push it.
bool CharacterBase::IsMoving() const { return _spineLineMover && _spineLineMover->IsMoving(); }

bool CharacterBase::IsArrived() const { return _spineLineMover && _spineLineMover->IsArrived(); }

bool CharacterBase::HasMovePosition() const { return _spineLineMover && _spineLineMover->HasPosition(); }

// The fighter is under way and its line still holds a position.
bool CharacterBase::CanContinuousMove() const { return IsMoving() && HasMovePosition(); }

int CharacterBase::SpineLineMoverPositionCount() const
{
    return _spineLineMover ? _spineLineMover->PositionCount() : 0;
}

engine::Vector3 CharacterBase::CurrentMovedPosition() const
{
    return _spineLineMover ? _spineLineMover->CurrentMovedPosition() : engine::Vector3();
}

engine::Vector3 CharacterBase::CurrentMovedDirection() const
{
    return _spineLineMover ? _spineLineMover->CurrentMovedDirection() : engine::Vector3();
}

engine::Vector3 CharacterBase::StartToEndMoveDirection() const
{
    return _spineLineMover ? _spineLineMover->StartToEndDirection() : engine::Vector3();
}

// Read from the enter relay, so it is null when that relay is unassigned.
engine::Collider* CharacterBase::CharacterBoundsCollider() const
{
    const TriggerEnterEventHandlerBroadcast* relay = _characterBoundsTriggerEnterHandlersBroadcast.Get();
    return relay != nullptr ? relay->TargetCollider() : nullptr;
}

FacialExpressionControllerBase* CharacterBase::TargetFacialExpressionController() const
{
    return _targetFacialExpressionControllerBase.Get();
}

// Presents the authored fields to the visitor, each under its member's name. Initialize later
// overwrites the life level, the power level and _rightHandIKShakeEnabled from its arguments.
void CharacterBase::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelRagdoll", _destructibleVoxelRagdoll);
    v.Field("_attackCollisionEventHandlersBroadcast", _attackCollisionEventHandlersBroadcast);
    v.Field("_characterWeaponManager", _characterWeaponManager);
    v.Field("_humanoidIKController", _humanoidIKController);
    v.Field("_leftHandIKTargetController", _leftHandIKTargetController);
    v.Field("_rightHandIKTargetController", _rightHandIKTargetController);
    v.Field("_leftFootIKTargetController", _leftFootIKTargetController);
    v.Field("_rightFootIKTargetController", _rightFootIKTargetController);
    v.Field("_rightArmBones", _rightArmBones);
    v.Field("_characterView", _characterView);
    v.Field("_voxelPartsTagName", _voxelPartsTagName);
    v.Field("_keepDamagedStateDuration", _keepDamagedStateDuration);
    v.Field("_characterMoveOriginType", _characterMoveOriginType);
    v.Field("_spineLineMover", _spineLineMover);
    v.Field("_weaponLineMover", _weaponLineMover);
    v.Field("_invalidInputVisualizerLineMover", _invalidInputVisualizerLineMover);
    v.Field("_positionChaserDeltaMultiplier", _positionChaserDeltaMultiplier);
    v.Field("_torquePower", _torquePower);
    v.Field("_minMoveForce", _minMoveForce);
    v.Field("_maxMoveForce", _maxMoveForce);
    v.Field("_enabledAttackInterval", _enabledAttackInterval);
    v.Field("_characterHitMode", _characterHitMode);
    v.Field("_enabledScaleByPartsRate", _enabledScaleByPartsRate);
    v.Field("_maxScaleMultiplier", _maxScaleMultiplier);
    v.Field("_scaleAnimationCurve", _scaleAnimationCurve);
    v.Field("_blownAwayForceToSpineWhenReceivedDamage", _blownAwayForceToSpineWhenReceivedDamage);
    v.Field("_blownAwayForceToJointWhenReceivedDamage", _blownAwayForceToJointWhenReceivedDamage);
    v.Field("_rightShoulderRigidbody", _rightShoulderRigidbody);
    v.Field("_shoulderRotationMode", _shoulderRotationMode);
    v.Field("_shoulderRotationSlerpRate", _shoulderRotationSlerpRate);
    v.Field("_debugShoulderAngleDegreeY", _debugShoulderAngleDegreeY);
    v.Field("_debugShoulderAngleDegreeZ", _debugShoulderAngleDegreeZ);
    v.Field("_rightHandIKShakeEnabled", _rightHandIKShakeEnabled);
    v.Field("_headVoxelBone", _headVoxelBone);
    v.Field("_headVoxelBones", _headVoxelBones);
    v.Field("_headSpawnAnchor", _headSpawnAnchor);
    v.Field("_headViewAnchor", _headViewAnchor);
    v.Field("_waistBones", _waistBones);
    v.Field("_chestBones", _chestBones);
    v.Field("_neckVoxelBones", _neckVoxelBones);
    v.Field("_characterBoundsTriggerEnterHandlersBroadcast", _characterBoundsTriggerEnterHandlersBroadcast);
    v.Field("_characterBoundsTriggerExitHandlersBroadcast", _characterBoundsTriggerExitHandlersBroadcast);
    v.Field("_characterBoundsResolveOverlapForce", _characterBoundsResolveOverlapForce);
    v.Field("_characterBoundsResolveOverlapConstantDistance", _characterBoundsResolveOverlapConstantDistance);
    v.Field("_characterBoundsResolveOverlapDistanceAttenuation", _characterBoundsResolveOverlapDistanceAttenuation);
    v.Field("_characterBoundsResolveOverlapForceMode", _characterBoundsResolveOverlapForceMode);
    v.Field("_currentLifeLevel", _currentLifeLevel);
    v.Field("_currentPowerLevel", _currentPowerLevel);
}

void CharacterBase::MovePosition(const engine::Vector3& position) { _spineRigidbody->MovePosition(position); }

// Turns an axis into a force, component by component. The size is capped at 1 and the sign picks
// the limit: with a maximum of 30 and a minimum of -20, 0.5 gives 15, -0.5 gives -10 and 2 gives
// 30. The minimum has to be negative to push backwards, because the axis enters with its sign
// removed.
void CharacterBase::MoveByAxis(const engine::Vector3& axis)
{
    auto component = [](float a, float max, float min) {
        return std::min(std::fabs(a), 1.0f) * (a > 0.0f ? max : min);
    };
    MoveByForce({component(axis.x, _maxMoveForce.x, _minMoveForce.x),
                 component(axis.y, _maxMoveForce.y, _minMoveForce.y),
                 component(axis.z, _maxMoveForce.z, _minMoveForce.z)});
}

// Pushes the spine and adds the same torque about the three axes, whatever the force. Before
// Initialize has set the spine it only logs a warning, unlike MovePosition, which needs the spine
// to be set.
void CharacterBase::MoveByForce(const engine::Vector3& force, engine::ForceMode mode)
{
    engine::Rigidbody* spine = _spineRigidbody.Get();
    if (spine == nullptr) {
        LoggerProxy::LogWarning("not initialized");
        return;
    }
    spine->AddForce(force, mode);
    spine->AddTorque({_torquePower, _torquePower, _torquePower});
}

void CharacterBase::SwingRightHandAcceleration(const engine::Vector3& acceleration)
{
    _rightHandRigidbody->AddForce(acceleration, engine::ForceMode::Acceleration);
}

void CharacterBase::MoveRightHandIKTargetByAxis(const engine::Vector3& axis)
{
    _rightHandIKTargetController->Move(axis);
}

// Works out the shoulder rotation that UpdateShoulderRotation then approaches. The weapon line
// mover must be set and already stepped, as its current direction is used.
void CharacterBase::UpdateTargetShoulderRotation()
{
    // 0 for a line pointing straight down, 180 straight up.
    const float theta = engine::Clamp01(0.5f + 0.5f * _weaponLineMover->CurrentMovedDirection().y) * 180.0f;
    // Facing right, a level line has theta 90 and gives 180 degrees, a line straight up gives 90.
    // Facing left the same lines give 0 and -90. _rightDir is the turning axis and flips with the
    // facing, hence the two offsets.
    const float angle = _rightDir.z < 0.0f ? 270.0f - theta : 90.0f - theta;
    // The turn about _rightDir is applied first, then the fixed turn about the vertical axis.
    _targetShoulderRotation = engine::Quaternion::AngleAxis(_debugShoulderAngleDegreeY, engine::Vector3::up) *
                              engine::Quaternion::AngleAxis(angle, _rightDir);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterBase);

/*
 * Directs the fight's virtual cameras through a state machine that goes from Battle to an optional
 * SettledCut and then Result. Initialize must come before the per-frame ManualUpdate and before
 * Settled, as it creates the state machine and the chaser object they use. The cameras are chosen
 * by priority, while target groups decide what they frame; breaking joints and dying fighters thin
 * out the battle group. Settled records the outcome, which the later states read when they collect
 * their targets. The chaser glides from the loser's spine to the winner's, so the framing does not
 * jump.
 */
#include "game/flow/CameraController.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/CharacterBase.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/TransformUtilities.h"

using Utilities::LoggerProxy;

namespace Game {

namespace {

// Any priority above 0 marks the active camera, because SwitchActiveCamera sets the others to 0.
constexpr int kActivePriority = 10;
// Used while a dummy follows its own target; ReleaseDummy passes the value from the camera
// behaviour instead.
constexpr float kDummyFollowMultiplier = 10000.0f;

std::string NameOf(const engine::Component* component)
{
    return component != nullptr ? component->Name() : "null";
}

template <class E>
    requires std::is_enum_v<E>
std::string NameOf(E value)
{
    // A value missing from the name table is logged as its number.
    for (const auto& entry : engine::EnumNames<E>::table) {
        if (entry.value == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(value));
}

// Gives null when the character or its ragdoll is missing, so callers need a single check.
ActiveRagdoll::ActiveRagdollController* RagdollOf(const CharacterBase* character)
{
    const DestructibleVoxelRagdoll* ragdoll = character != nullptr ? character->ControlDestructibleVoxelRagdoll() : nullptr;
    return ragdoll != nullptr ? ragdoll->ActiveRagdollController() : nullptr;
}

// The fighter's root body, as its ragdoll knows it.
engine::Transform* SpineOf(const CharacterBase* character)
{
    const DestructibleVoxelRagdoll* ragdoll = character != nullptr ? character->ControlDestructibleVoxelRagdoll() : nullptr;
    const engine::Rigidbody* spine = ragdoll != nullptr ? ragdoll->SpineRigidbody() : nullptr;
    return spine != nullptr ? spine->GetTransform() : nullptr;
}

} // namespace

std::shared_ptr<engine::Template> CameraController::LoadPrefab(const std::string& name, bool rawPrefabName)
{
    return LoadTemplateByName(CameraControllerLocation, name, rawPrefabName, "Game::CameraController");
}

std::string CameraController::ResolveResourcesPath(const std::string& name, bool rawPrefabName)
{
    return ResolveTemplatePath(CameraControllerLocation, name, rawPrefabName);
}

void CameraController::SetOriginalCameraActive(bool active)
{
    if (_originalCamera.IsAlive()) {
        _originalCamera->GetGameObject()->SetActive(active);
    }
}

void CameraController::SetCameraFreeze(bool flag)
{
    // Freezing disables the virtual cameras and leaves their priorities alone, so the same one is
    // active after unfreezing.
    for (const auto& camera : {_virtualCameraForBattle, _virtualCameraForSettledCut, _virtualCameraForResult}) {
        if (camera.IsAlive()) {
            camera->SetEnabled(!flag);
        }
    }
}

void CameraController::PreInitialize()
{
    if (_cameraBehaviour.JumpPreInitialTransformEnabled) {
        JumpInitialPosition();
    }
}

void CameraController::JumpInitialPosition()
{
    // The battle camera's rotation is kept; only the position comes from the initial setting.
    const engine::Quaternion rotation = _virtualCameraForBattle->GetTransform()->Rotation();
    SwitchActiveCamera(_virtualCameraForBattle.Get());
    for (const auto& camera : {_virtualCameraForBattle, _virtualCameraForSettledCut, _virtualCameraForResult}) {
        camera->ForceCameraPosition(_initialPosition, rotation);
    }
    // The rendering camera is moved as well, so that it and the virtual cameras start from one
    // pose.
    _cameraEntity->GetTransform()->SetPosition(_initialPosition);
    _cameraEntity->GetTransform()->SetRotation(rotation);
}

void CameraController::Initialize(const std::vector<CharacterBase*>& characters)
{
    _brain = _cameraEntity->GetGameObject()->GetComponent<engine::CameraBrain>();
    _winnerCharacter = {};
    _lastLoserCharacter = {};
    _deadCauserType = DeadCauserType::None;
    _aliveCharacters.clear();
    _loserLookAtChaserTargetObj = {};
    _dummyLookAtTargetControllersInfo.clear();
    // On a repeated call this sets the listed cameras to priority 0 and forgets the previous one,
    // so the battle camera starts with no predecessor.
    SwitchActiveCamera(nullptr);
    CreateStateMachine();
    // The list must be filled before the change to Battle below, since SwitchActiveCamera resets
    // only the cameras in it.
    _virtualCameras = {_virtualCameraForBattle, _virtualCameraForSettledCut, _virtualCameraForResult};

    std::vector<engine::TargetGroup::Target> lookTargets;
    for (const CharacterBase* character : characters) {
        ActiveRagdoll::ActiveRagdollController* ragdoll = RagdollOf(character);
        // A fighter without a ragdoll adds no targets and has no joints to listen to.
        if (ragdoll == nullptr) {
            continue;
        }
        ragdoll->OnBrokenJoint.Subscribe(this, &CameraController::OnBrokenJoint);
        for (const engine::HumanBodyBones bone : _lookAtBonesList) {
            if (engine::Transform* transform = ragdoll->FindBoneTransform(bone)) {
                lookTargets.push_back(Entry(transform, _lookAtRadius));
            }
        }
    }
    // The whole list is replaced, which also drops targets set by Prepare or left from an earlier
    // fight. The count logged next is read from the group because the local list has been moved
    // from.
    _targetGroupForBattle->m_Targets = std::move(lookTargets);
    LoggerProxy::Log("[CameraController.Initialize] look transform: " +
                     std::to_string(_targetGroupForBattle->m_Targets.size()));
    CreateLoserLookAtChaserIfNeeded();
    // The state machine starts at None, so this change is not taken for a repeat and the battle
    // camera is activated.
    ChangeState(CameraState::Battle);
}

void CameraController::StartLevel()
{
    _cameraEntity->clearFlags = engine::CameraClearFlags::Skybox;
    SetCameraFreeze(false);
}

void CameraController::Prepare(const std::vector<engine::Transform*>& lookTransforms)
{
    // Replaces the battle group's targets with the given transforms. Only the battle camera is
    // enabled here; StartLevel unfreezes all three.
    _targetGroupForBattle->m_Targets.clear();
    for (engine::Transform* transform : lookTransforms) {
        _targetGroupForBattle->m_Targets.push_back(Entry(transform, _lookAtRadius));
    }
    _virtualCameraForBattle->SetEnabled(true);
}

void CameraController::SwitchToBattle() { ChangeState(CameraState::Battle); }

void CameraController::ManualUpdate(const std::vector<CharacterBase*>& characters)
{
    // The state steps first. Dummies are updated before dead roots are removed, and the chaser
    // moves last, towards whatever target the state change has left it.
    _stateMachine->Step();
    UpdateDummyLookAtTargets();
    RemoveDeadRoots(characters);
    UpdateLoserLookAtChaser();
}

void CameraController::ApplyShake()
{
    LoggerProxy::Log("[CameraController.ApplyShake]");
    if (_impulseSource.IsAlive()) {
        _impulseSource->GenerateImpulse();
    }
}

void CameraController::AddDummyLookAtTarget(engine::Transform* targetTransform)
{
    LoggerProxy::Log("[CameraController.AddDummyLookAtTarget] target transform: " + NameOf(targetTransform));
    // The group watches the dummy's own transform, not the target's, so the entry outlives the
    // target and can glide away once the target is gone.
    auto dummy = std::make_unique<LookAtTargetController>(targetTransform, kDummyFollowMultiplier);
    dummy->SrcTransform()->SetParent(PhysicsRoot::ResolveTransform());
    // The entry is built before the dummy is moved into the list, as the local pointer is empty
    // afterwards.
    const engine::TargetGroup::Target entry = Entry(dummy->SrcTransform(), _lookAtRadius);
    _targetGroupForBattle->m_Targets.push_back(entry);
    _dummyLookAtTargetControllersInfo.emplace_back(std::move(dummy), entry);
}

void CameraController::RemoveDummyLookAtTarget(engine::Transform* targetTransform)
{
    const auto found = std::ranges::find_if(_dummyLookAtTargetControllersInfo, [targetTransform](const auto& info) {
        return info.first->TargetTransform().Get() == targetTransform;
    });
    if (found != _dummyLookAtTargetControllersInfo.end()) {
        // Only the first dummy following this transform is released; an unknown transform changes
        // nothing.
        ReleaseDummy(*found->first);
    }
}

// The dummy stays in the group and glides to the group's own transform.
void CameraController::ReleaseDummy(LookAtTargetController& dummy)
{
    dummy.SetTarget(_targetGroupForBattle->GetTransform(), _cameraBehaviour.DummyLookAtChaserDeltaMultiplierWhenDisactivate);
}

void CameraController::RemoveTarget(engine::Transform* target)
{
    auto& targets = _targetGroupForBattle->m_Targets;
    // Keeps the battle camera from losing its last subjects: with a minimum of 3, a group of 4 may
    // give up a target, but a group of 3 keeps what it has.
    if (static_cast<std::int64_t>(targets.size()) <= _minLookAtTargetNum) {
        return;
    }
    std::erase_if(targets, [target](const engine::TargetGroup::Target& entry) { return entry.target.Get() == target; });
}

void CameraController::Settled(const std::vector<CharacterBase*>& aliveCharacters, CharacterBase* winnerCharacter,
                               CharacterBase* lastLoserCharacter, DeadCauserType deadCauserType)
{
    LoggerProxy::Log("[CameraController.Settled] dead causer type: " + NameOf(deadCauserType) +
                     ", alive characters count: " + std::to_string(aliveCharacters.size()) +
                     ", winner character: " + NameOf(winnerCharacter) +
                     ", last loser character: " + NameOf(lastLoserCharacter));
    // The outcome is stored before any state change, because GetResultLookTargets and ChaseWinner
    // read it from these members.
    _winnerCharacter = winnerCharacter;
    _lastLoserCharacter = lastLoserCharacter;
    _deadCauserType = deadCauserType;
    _aliveCharacters.assign(aliveCharacters.begin(), aliveCharacters.end());
    engine::Transform* loserSpine = SpineOf(lastLoserCharacter);
    _loserLookAtChaserTargetObj = loserSpine != nullptr ? loserSpine->GetGameObject() : nullptr;
    if (loserSpine != nullptr) {
        // The chaser's value is set directly to the loser's position, so the later glide starts
        // there and not at an old place.
        _loserLookAtChaser.Sync(loserSpine->Position());
    }

    // The settled cut takes precedence: when it is enabled the result switch below is not
    // consulted, since the cut leads to Result by itself.
    if (_cameraBehaviour.SettledCutCameraEnabled) {
        // The battle group gains the chaser, so the fight's camera also frames the loser if no cut
        // follows.
        _targetGroupForBattle->m_Targets.push_back(Entry(_loserLookAtChaserObj->GetTransform(), _lookAtRadius));
        // A fall off the stage, or no recorded cause, keeps the fight's camera.
        if (deadCauserType == DeadCauserType::ZeroHitPoint) {
            ChangeState(CameraState::SettledCut);
        }
        return;
    }
    if (_cameraBehaviour.ResultCameraEnabled) {
        // Without the settled cut, Result is entered for any cause of death; with both switches
        // off the battle camera simply stays.
        ChangeState(CameraState::Result);
    }
}

void CameraController::ChangeState(CameraState state)
{
    // Asking for the current state is ignored, so its enter handler does not run again and no
    // second routine is started.
    if (_stateMachine->IsEqualsCurrentState(state)) {
        return;
    }
    LoggerProxy::Log("[CameraController.ChangeState] switch state: " + NameOf(_stateMachine->CurrentState()) + " -> " +
                     NameOf(state));
    _stateMachine->ChangeState(state, true);
}

void CameraController::SwitchActiveCamera(engine::VirtualCamera* target)
{
    LoggerProxy::Log("[CameraController.SwitchActiveCamera] target camera: " + NameOf(target));
    // Null means no active camera at all, and the previous one is forgotten too.
    if (target == nullptr) {
        _prevVirtualCamera = {};
        for (const auto& camera : _virtualCameras) {
            camera->Priority = 0;
        }
        return;
    }
    // The previous camera must be found before the priorities are reset. Going from battle to
    // result, battle is found at 10 and remembered, all drop to 0, and result gets 10.
    const auto active = std::ranges::find_if(_virtualCameras, [](const auto& camera) { return camera->Priority > 0; });
    _prevVirtualCamera = active != _virtualCameras.end() ? *active : engine::Ref<engine::VirtualCamera>();
    for (const auto& camera : _virtualCameras) {
        camera->Priority = 0;
    }
    target->Priority = kActivePriority;
    LoggerProxy::Log("[CameraController.SwitchActiveCamera] prev camera: " + NameOf(_prevVirtualCamera.Get()) +
                     ", current camera: " + NameOf(target));
}

void CameraController::CutTo(engine::VirtualCamera* target)
{
    SwitchActiveCamera(target);
    // The new camera takes over the old one's pose, so the view carries on from where it was.
    // Without a previous camera the target keeps its own pose.
    if (engine::VirtualCamera* previous = _prevVirtualCamera.Get()) {
        target->ForceCameraPosition(previous->GetTransform()->Position(), previous->GetTransform()->Rotation());
    }
}

void CameraController::CreateStateMachine()
{
    // A fresh machine for each Initialize discards the old one with its handlers, so no handler is
    // subscribed twice.
    _stateMachine = std::make_unique<Utilities::StateMachine<CameraState>>(CameraState::None);
    _stateMachine->GetState(CameraState::Battle)->OnEnter.Subscribe([this] { OnEnterBattleState(); });
    _stateMachine->GetState(CameraState::SettledCut)->OnEnter.Subscribe([this] { OnEnterSettledCutState(); });
    _stateMachine->GetState(CameraState::Result)->OnEnter.Subscribe([this] { OnEnterResultState(); });
}

void CameraController::CreateLoserLookAtChaserIfNeeded()
{
    // The chaser object is kept from one fight to the next and created only once while it lives.
    if (_loserLookAtChaserObj.IsAlive()) {
        return;
    }
    engine::GameObject* chaser = engine::GameObject::Create("LoserLookAtChaser");
    Utilities::TransformUtilities::AddLocalIdentity(chaser->GetTransform(), GetTransform());
    _loserLookAtChaserObj = chaser;
}

void CameraController::UpdateDummyLookAtTargets()
{
    for (auto& [dummy, entry] : _dummyLookAtTargetControllersInfo) {
        // Releasing gives the dummy the group's transform as its new target, so this branch is not
        // taken again on the next frame while that transform lives.
        if (!dummy->TargetTransform().IsAlive()) {
            ReleaseDummy(*dummy);
        }
        dummy->ManualUpdate();
    }
}

// While a single fighter is alive the dead one's root stays framed beside it.
void CameraController::RemoveDeadRoots(const std::vector<CharacterBase*>& characters)
{
    // With three fighters and one dead, two are alive and the dead root goes. With two fighters
    // and one dead, the count is 1 and the root stays.
    if (std::ranges::count_if(characters, [](const CharacterBase* character) { return !character->IsDead(); }) <= 1) {
        return;
    }
    for (const CharacterBase* character : characters) {
        engine::Transform* spine = character->IsDead() ? SpineOf(character) : nullptr;
        // A root already gone from the group is skipped; one that RemoveTarget refused at the
        // minimum is tried again next frame.
        if (spine != nullptr && BattleGroupHolds(spine)) {
            RemoveTarget(spine);
        }
    }
}

bool CameraController::BattleGroupHolds(const engine::Transform* target) const
{
    return std::ranges::any_of(_targetGroupForBattle->m_Targets,
                               [target](const engine::TargetGroup::Target& entry) { return entry.target.Get() == target; });
}

void CameraController::OnBrokenJoint(ActiveRagdoll::ActiveRagdollJoint* joint)
{
    // With this switch on, a broken root joint stays framed; RemoveDeadRoots may still take it out
    // once the fighter is dead.
    if (_cameraBehaviour.KeepRootJointEnabled && joint->IsRootJoint()) {
        return;
    }
    RemoveTarget(joint->GetTransform());
}

void CameraController::UpdateLoserLookAtChaser()
{
    // Until Settled finds a loser's spine there is nothing to chase, and the object stays where it
    // is.
    if (!_loserLookAtChaserTargetObj.IsAlive() || !_loserLookAtChaserObj.IsAlive()) {
        return;
    }
    _loserLookAtChaser.SetTargetValue(_loserLookAtChaserTargetObj->GetTransform()->Position());
    // The multiplier is set anew each frame. At 1 and a frame of 0.02 seconds the chaser closes 2
    // percent of the gap, or 0.2 of a distance of 10.
    _loserLookAtChaser.SetDeltaMultiplier(_cameraBehaviour.LoserLookAtChaserDeltaMultiplier);
    _loserLookAtChaser.ManualUpdate();
    _loserLookAtChaserObj->GetTransform()->SetPosition(_loserLookAtChaser.GetCurrentValue());
}

void CameraController::ChaseWinner()
{
    engine::Transform* spine = SpineOf(_winnerCharacter.Get());
    // Only the target changes, with no Sync, so the chaser moves on from its present place.
    // Without a winner it stops there.
    _loserLookAtChaserTargetObj = spine != nullptr ? spine->GetGameObject() : nullptr;
}

std::vector<engine::TargetGroup::Target> CameraController::GetResultLookTargets() const
{
    std::vector<engine::Transform*> transforms;
    // After a fall every surviving fighter is framed; after lost hit points only the winner is.
    // With no recorded cause the chaser added below is the sole target.
    if (_deadCauserType == DeadCauserType::FallingToDeath) {
        for (const engine::Ref<CharacterBase>& character : _aliveCharacters) {
            std::ranges::copy(FilterLookTargets(character.Get()), std::back_inserter(transforms));
        }
    } else if (_deadCauserType == DeadCauserType::ZeroHitPoint) {
        transforms = FilterLookTargets(_winnerCharacter.Get());
    }
    // The chaser is always added, so the group is not empty even if no unbroken bone is found.
    transforms.push_back(_loserLookAtChaserObj->GetTransform());

    std::vector<engine::TargetGroup::Target> entries;
    for (engine::Transform* transform : transforms) {
        entries.push_back(Entry(transform, _cameraBehaviour.SettledCutCameraTargetRadius));
    }
    LoggerProxy::Log("[CameraController.GetResultLookTargets] dead causer type: " + NameOf(_deadCauserType) +
                     ", look targets count: " + std::to_string(entries.size()));
    return entries;
}

// The looked-at bones whose joints are not broken.
std::vector<engine::Transform*> CameraController::FilterLookTargets(const CharacterBase* character) const
{
    std::vector<engine::Transform*> transforms;
    const ActiveRagdoll::ActiveRagdollController* ragdoll = RagdollOf(character);
    if (ragdoll == nullptr) {
        return transforms;
    }
    const std::vector<ActiveRagdoll::ActiveRagdollJoint*> aliveJoints = ragdoll->FilterAliveJoints();
    // Walking the configured bones keeps their order and leaves out living joints that are not
    // meant to be looked at.
    for (const engine::HumanBodyBones bone : _lookAtBonesList) {
        engine::Transform* transform = ragdoll->FindBoneTransform(bone);
        const auto onIt = [transform](const ActiveRagdoll::ActiveRagdollJoint* joint) {
            return joint->GetTransform() == transform;
        };
        // A bone the ragdoll does not have gives null and is dropped before the joints are
        // searched.
        if (transform != nullptr && std::ranges::any_of(aliveJoints, onIt)) {
            transforms.push_back(transform);
        }
    }
    return transforms;
}

engine::TargetGroup::Target CameraController::Entry(engine::Transform* target, float radius) const
{
    // Each target gets the same weight; only the radius differs between the battle and the closing
    // shots.
    return {engine::Ref<engine::Transform>(target), _defaultWeight, radius};
}

void CameraController::OnEnterBattleState()
{
    LoggerProxy::Log("[CameraController.OnEnterBattleState]");
    SwitchActiveCamera(_virtualCameraForBattle.Get());
}

void CameraController::OnEnterSettledCutState()
{
    LoggerProxy::Log("[CameraController.OnEnterSettledCutState]");
    // The work runs as a routine because it has to wait before moving on to Result.
    engine::StartRoutine(*this, CoSettledCut());
}

void CameraController::OnEnterResultState()
{
    LoggerProxy::Log("[CameraController.OnEnterResultState]");
    engine::StartRoutine(*this, CoResult());
}

engine::Routine CameraController::CoSettledCut()
{
    CutTo(_virtualCameraForSettledCut.Get());
    std::vector<engine::TargetGroup::Target> entries = GetResultLookTargets();
    LoggerProxy::Log("[CameraController.OnEnterSettledCutState] last loser dead causer: " + NameOf(_deadCauserType));
    LoggerProxy::Log("[CameraController.OnEnterSettledCutState] look targets count: " + std::to_string(entries.size()));
    _targetGroupForSettledCut->m_Targets = std::move(entries);
    // The chaser now glides from the loser to the winner.
    ChaseWinner();
    // With the defaults the cut is held for 0.5 seconds, and CoResult then waits another 1 second,
    // so the result camera takes over about 1.5 seconds after the cut.
    co_await engine::WaitForSeconds(_cameraBehaviour.KeepSettledCutDuration);
    ChangeState(CameraState::Result);
}

engine::Routine CameraController::CoResult()
{
    // The state is already Result during this wait, but the earlier camera still shows the
    // decisive moment.
    co_await engine::WaitForSeconds(_cameraBehaviour.KeepLookDecisiveMomentDuration);
    CutTo(_virtualCameraForResult.Get());
    // The targets are collected after the wait, so joints broken in the meantime are left out.
    _targetGroupForResult->m_Targets = GetResultLookTargets();
    ChaseWinner();
}

void CameraController::Fields(engine::FieldVisitor& v)
{
    // The fight's outcome, the dummies and the state machine are not visited, as they are set up
    // while running. The brain is visited, but Initialize looks it up again.
    v.Field("_cameraEntity", _cameraEntity);
    v.Field("_originalCamera", _originalCamera);
    v.Field("_brain", _brain);
    v.Field("_impulseSource", _impulseSource);
    v.Field("_virtualCameraForBattle", _virtualCameraForBattle);
    v.Field("_targetGroupForBattle", _targetGroupForBattle);
    v.Field("_virtualCameraForSettledCut", _virtualCameraForSettledCut);
    v.Field("_targetGroupForSettledCut", _targetGroupForSettledCut);
    v.Field("_virtualCameraForResult", _virtualCameraForResult);
    v.Field("_targetGroupForResult", _targetGroupForResult);
    v.Field("_lookAtBonesList", _lookAtBonesList);
    v.Field("_initialPosition", _initialPosition);
    v.Field("_lookAtRadius", _lookAtRadius);
    v.Field("_minLookAtTargetNum", _minLookAtTargetNum);
    v.Field("_cameraBehaviour", _cameraBehaviour);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CameraController);

#include "game/flow/CameraController.h"

#include <algorithm>
#include <iterator>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/TransformUtilities.h"

using Utilities::LoggerProxy;

namespace Game {

namespace {

constexpr int kActivePriority = 10;
constexpr float kDummyFollowMultiplier = 10000.0f;

std::string NameOf(const engine::VirtualCamera* camera)
{
    return camera != nullptr ? camera->Name() : "null";
}

std::string NameOf(CameraState state)
{
    for (const auto& entry : engine::EnumNames<CameraState>::table) {
        if (entry.value == state) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(state));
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
    const engine::Quaternion rotation = _virtualCameraForBattle->GetTransform()->Rotation();
    SwitchActiveCamera(_virtualCameraForBattle.Get());
    for (const auto& camera : {_virtualCameraForBattle, _virtualCameraForSettledCut, _virtualCameraForResult}) {
        camera->ForceCameraPosition(_initialPosition, rotation);
    }
    _cameraEntity->GetTransform()->SetPosition(_initialPosition);
    _cameraEntity->GetTransform()->SetRotation(rotation);
}

void CameraController::StartLevel()
{
    _cameraEntity->clearFlags = engine::CameraClearFlags::Skybox;
    SetCameraFreeze(false);
}

void CameraController::Prepare(const std::vector<engine::Transform*>& lookTransforms)
{
    _targetGroupForBattle->m_Targets.clear();
    for (engine::Transform* transform : lookTransforms) {
        _targetGroupForBattle->m_Targets.push_back(Entry(transform, _lookAtRadius));
    }
    _virtualCameraForBattle->SetEnabled(true);
}

void CameraController::SwitchToBattle() { ChangeState(CameraState::Battle); }

void CameraController::ApplyShake()
{
    LoggerProxy::Log("[CameraController.ApplyShake]");
    if (_impulseSource.IsAlive()) {
        _impulseSource->GenerateImpulse();
    }
}

void CameraController::AddDummyLookAtTarget(engine::Transform* targetTransform)
{
    LoggerProxy::Log("[CameraController.AddDummyLookAtTarget] target transform: " +
                     (targetTransform != nullptr ? targetTransform->GetGameObject()->Name() : std::string("null")));
    auto dummy = std::make_unique<LookAtTargetController>(targetTransform, kDummyFollowMultiplier);
    dummy->SrcTransform()->SetParent(PhysicsRoot::ResolveTransform());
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
    if (static_cast<std::int64_t>(targets.size()) <= _minLookAtTargetNum) {
        return;
    }
    std::erase_if(targets, [target](const engine::TargetGroup::Target& entry) { return entry.target.Get() == target; });
}

void CameraController::ChangeState(CameraState state)
{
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
    if (target == nullptr) {
        _prevVirtualCamera = {};
        for (const auto& camera : _virtualCameras) {
            camera->Priority = 0;
        }
        return;
    }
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
    if (engine::VirtualCamera* previous = _prevVirtualCamera.Get()) {
        target->ForceCameraPosition(previous->GetTransform()->Position(), previous->GetTransform()->Rotation());
    }
}

void CameraController::CreateStateMachine()
{
    _stateMachine = std::make_unique<Utilities::StateMachine<CameraState>>(CameraState::None);
    _stateMachine->GetState(CameraState::Battle)->OnEnter.Subscribe([this] { OnEnterBattleState(); });
}

void CameraController::CreateLoserLookAtChaserIfNeeded()
{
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
        if (!dummy->TargetTransform().IsAlive()) {
            ReleaseDummy(*dummy);
        }
        dummy->ManualUpdate();
    }
}

void CameraController::UpdateLoserLookAtChaser()
{
    if (!_loserLookAtChaserTargetObj.IsAlive() || !_loserLookAtChaserObj.IsAlive()) {
        return;
    }
    _loserLookAtChaser.SetTargetValue(_loserLookAtChaserTargetObj->GetTransform()->Position());
    _loserLookAtChaser.SetDeltaMultiplier(_cameraBehaviour.LoserLookAtChaserDeltaMultiplier);
    _loserLookAtChaser.ManualUpdate();
    _loserLookAtChaserObj->GetTransform()->SetPosition(_loserLookAtChaser.GetCurrentValue());
}

engine::TargetGroup::Target CameraController::Entry(engine::Transform* target, float radius) const
{
    return {engine::Ref<engine::Transform>(target), _defaultWeight, radius};
}

void CameraController::OnEnterBattleState()
{
    LoggerProxy::Log("[CameraController.OnEnterBattleState]");
    SwitchActiveCamera(_virtualCameraForBattle.Get());
}

void CameraController::Fields(engine::FieldVisitor& v)
{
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

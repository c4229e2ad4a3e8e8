#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "game/flow/CameraBehaviour.h"
#include "game/fighters/DeadCauserType.h"
#include "game/flow/CameraState.h"
#include "game/flow/LookAtTargetController.h"
#include "game/flow/TemplateByName.h"
#include "game/utilities/StateMachine.h"
#include "game/utilities/TargetValueChaserV3.h"

namespace engine {
class Template;
}

namespace ActiveRagdoll {
class ActiveRagdollController;
class ActiveRagdollJoint;
}

namespace Game {

class CharacterBase;

// The fight camera rig: three virtual cameras (the fight, the settled cut, the result), each
// framing its own target group, a brain on the real camera and an impulse source for shakes.
// During the fight it frames chosen bones of every fighter and a dummy for each watched
// gimmick; once the result is settled a chaser glides from the loser to the winner and the
// camera cuts to the settled-cut and result cameras.
class CameraController : public engine::Behaviour {
public:
    static constexpr std::string_view DefualtPrefabName = CameraControllerLocation.defaultName;

    // The named template, else the default one; null when neither is there.
    static std::shared_ptr<engine::Template> LoadPrefab(const std::string& name, bool rawPrefabName);
    static std::string ResolveResourcesPath(const std::string& name, bool rawPrefabName);

    void SetOriginalCameraActive(bool active);
    void SetCameraEntity(engine::Camera* camera) { _cameraEntity = camera; }
    engine::Camera* CameraEntity() const { return _cameraEntity.Get(); }
    engine::CameraBrain* Brain() const { return _brain.Get(); }
    const std::vector<engine::HumanBodyBones>& LookAtBonesList() const { return _lookAtBonesList; }

    // Frozen, no virtual camera is live, so the real camera keeps what it shows.
    void SetCameraFreeze(bool flag);
    void PreInitialize();
    void JumpInitialPosition();
    // Frames the looked-at bones of every fighter and starts the fight.
    void Initialize(const std::vector<CharacterBase*>& characters);
    void StartLevel();
    void Prepare(const std::vector<engine::Transform*>& lookTransforms);
    void SwitchToBattle();
    void ManualUpdate(const std::vector<CharacterBase*>& characters);
    void ApplyShake();

    void AddDummyLookAtTarget(engine::Transform* targetTransform);
    void RemoveDummyLookAtTarget(engine::Transform* targetTransform);
    // Leaves the battle group, unless that would shrink it to fewer than its minimum.
    void RemoveTarget(engine::Transform* target);
    // The result is confirmed: the chaser starts on the loser and the cut, if any, begins.
    void Settled(const std::vector<CharacterBase*>& aliveCharacters, CharacterBase* winnerCharacter,
                 CharacterBase* lastLoserCharacter, DeadCauserType deadCauserType);
    // Immediate: the new state's entry runs inside the call. The current state is ignored.
    void ChangeState(CameraState state);

    void Fields(engine::FieldVisitor& v) override;

private:
    using DummyLookAtTarget = std::pair<std::unique_ptr<LookAtTargetController>, engine::TargetGroup::Target>;

    void SwitchActiveCamera(engine::VirtualCamera* target);
    // The new camera starts from the pose of the one shown before it, so the switch is a cut.
    void CutTo(engine::VirtualCamera* target);
    void CreateStateMachine();
    void CreateLoserLookAtChaserIfNeeded();
    void UpdateDummyLookAtTargets();
    void RemoveDeadRoots(const std::vector<CharacterBase*>& characters);
    void UpdateLoserLookAtChaser();
    void ChaseWinner();
    void OnBrokenJoint(ActiveRagdoll::ActiveRagdollJoint* joint);
    std::vector<engine::TargetGroup::Target> GetResultLookTargets() const;
    std::vector<engine::Transform*> FilterLookTargets(const CharacterBase* character) const;
    bool BattleGroupHolds(const engine::Transform* target) const;
    void ReleaseDummy(LookAtTargetController& dummy);
    engine::TargetGroup::Target Entry(engine::Transform* target, float radius) const;

    void OnEnterBattleState();
    void OnEnterSettledCutState();
    void OnEnterResultState();
    engine::Routine CoSettledCut();
    engine::Routine CoResult();

    engine::Ref<engine::Camera> _cameraEntity;
    engine::Ref<engine::Camera> _originalCamera;
    engine::Ref<engine::CameraBrain> _brain;
    engine::Ref<engine::ImpulseSource> _impulseSource;
    engine::Ref<engine::VirtualCamera> _virtualCameraForBattle;
    engine::Ref<engine::TargetGroup> _targetGroupForBattle;
    engine::Ref<engine::VirtualCamera> _virtualCameraForSettledCut;
    engine::Ref<engine::TargetGroup> _targetGroupForSettledCut;
    engine::Ref<engine::VirtualCamera> _virtualCameraForResult;
    engine::Ref<engine::TargetGroup> _targetGroupForResult;
    std::vector<engine::HumanBodyBones> _lookAtBonesList;
    engine::Vector3 _initialPosition;
    float _lookAtRadius = 1.0f;
    std::int32_t _minLookAtTargetNum = 1;
    CameraBehaviour _cameraBehaviour;

    std::unique_ptr<Utilities::StateMachine<CameraState>> _stateMachine =
        std::make_unique<Utilities::StateMachine<CameraState>>(CameraState::None);
    engine::Ref<CharacterBase> _winnerCharacter;
    engine::Ref<CharacterBase> _lastLoserCharacter;
    float _defaultWeight = 1.0f;
    engine::Ref<engine::GameObject> _loserLookAtChaserObj;
    engine::Ref<engine::GameObject> _loserLookAtChaserTargetObj;
    Utilities::TargetValueChaserV3 _loserLookAtChaser{engine::Vector3(), 0.005f, engine::Vector3()};
    engine::Ref<engine::VirtualCamera> _prevVirtualCamera;
    std::vector<engine::Ref<engine::VirtualCamera>> _virtualCameras;
    DeadCauserType _deadCauserType = DeadCauserType::None;
    std::vector<engine::Ref<CharacterBase>> _aliveCharacters;
    // In insertion order, each with the battle group's entry made for its dummy.
    std::vector<DummyLookAtTarget> _dummyLookAtTargetControllersInfo;
};

} // namespace Game

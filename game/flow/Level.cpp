/*
 * Runs one fight level from set-up to result. Initialize takes its collaborators from LevelArgs
 * and the service locator, then builds camera, participants, targets and gimmicks in that order.
 * StartFight opens the fight, at once or after a press; from then on ManualUpdate handles windows,
 * pause and input, while ManualFixedUpdate steps physics, gimmicks and participants.
 * _participantControllers and _characterBases run in parallel with the player at index 0, and the
 * result code uses one index for both. RunWinTest decides the outcome, and ConfirmResult works out
 * winner and loser for the camera.
 */
#include "game/flow/Level.h"

#include <algorithm>
#include <numeric>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/GlobalHitStopperObj.h"
#include "game/behaviours/InputController/EventSystemsUtilities.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/CharacterArgs.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/EnemyAIController.h"
#include "game/fighters/GimmickBase.h"
#include "game/fighters/GimmickManager.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/fighters/ParticipantControllerSpawner.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/CameraController.h"
#include "game/flow/CoinSpawner.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/PlayableManager.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/flow/StageController.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/CharacterSkinSelectManager.h"
#include "game/progression/ReinforcementData.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/ReinforcementSelectManager.h"
#include "game/progression/UIManager.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"

PENMARROW_REGISTER_COMPONENT(Game::Level);

namespace Game {

using Utilities::LoggerProxy;

namespace {

// Lets log lines name a component that may be missing.
std::string NameOf(const engine::Component* component) { return component ? component->Name() : std::string("null"); }

} // namespace

Level::Level() = default;
Level::~Level() = default;

void Level::Fields(engine::FieldVisitor& v)
{
    // The base class has fields of its own, which would be left out without this call.
    LevelBase::Fields(v);
    v.Field("_participantControllerSpawnersParent", _participantControllerSpawnersParent);
    v.Field("_physicsRoot", _physicsRoot);
    v.Field("_globalHitStopperObj", _globalHitStopperObj);
    v.Field("_resultGlobalHitStopperObj", _resultGlobalHitStopperObj);
    v.Field("_opaqueTextureEnabled", _opaqueTextureEnabled);
    v.Field("_shadowDistance", _shadowDistance);
}

// The order of steps matters: the camera must be chosen before HandStageToParticipants writes it
// into the argument objects, those must be complete before spawning clones them, and the fighters
// must exist before targets and camera receive them. levelArgs is const, but the objects its
// pointers lead to are modified on the way.
void Level::Initialize(const LevelArgs& levelArgs)
{
    _stageController = GetComponentInChildren<StageController>(true);
    if (!_stageController) {
        // Set-up goes on without a stage; HandStageToParticipants then leaves the stage's values
        // as the caller set them.
        LoggerProxy::LogError("[Level.Initialize] " + GetGameObject()->Name() + ": no stage controller");
    }
    _levelList = levelArgs.LevelList;
    // Without a live locator neither service is fetched, which is why later code checks both
    // before use.
    if (const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
        locator.IsAlive()) {
        _systemService = locator->Resolve<Vornik::HyperCasual::SystemService>();
        _userSaveData = locator->Resolve<SaveDataModel>();
    }
    _playableManager = levelArgs.PlayableManager;
    _soundController = levelArgs.SoundController;
    _characterSkinScriptableObject = levelArgs.CharacterSkinScriptableObject;
    _unlockResourceScriptableObject = levelArgs.UnlockResourceScriptableObject;
    _weaponSelectManager = levelArgs.WeaponSelectManager;
    _characterSkinSelectManager = levelArgs.CharacterSkinSelectManager;
    _reinforcementSelectManager = levelArgs.ReinforcementSelectManager;
    _reinforcementDataScriptableObject = levelArgs.ReinforcementDataScriptableObject;
    _weaponDataScriptableObject = levelArgs.WeaponDataScriptableObject;
    _coinSpawnerPrefab = levelArgs.CoinSpawnerPrefab;
    _coinSpawnerForPerfectPrefab = levelArgs.CoinSpawnerForPerfectPrefab;
    // Published before spawning, so the physics root and the hit stopper can be resolved while
    // participants are being set up.
    RegisterLevelServices();
    // The override goes to the hit stopper of the running fight; the one for the result is left
    // with its own timing.
    if (levelArgs.HitStopTimeData.OverrideEnabled && _globalHitStopperObj) {
        _globalHitStopperObj->SetRealDelayTime(levelArgs.HitStopTimeData.RealDelayTime);
        _globalHitStopperObj->SetDelayTimeScale(levelArgs.HitStopTimeData.DelayTimeScale);
    }
    _uiManager = levelArgs.UiManager;
    if (_uiManager) {
        _uiManager->ResetLevel(levelArgs.LevelIndexViewVersion, levelArgs.TotalLevelIndex);
    }
    SetUpCamera(levelArgs);
    HandStageToParticipants(levelArgs);

    SpawnParticipantArgs spawnArgs;
    spawnArgs.ParticipantControllerSpawnerArgs = levelArgs.ParticipantControllerSpawnerArgs;
    spawnArgs.ParticipantControllerArgs = levelArgs.ParticipantControllerArgs;
    spawnArgs.CharacterArgs = levelArgs.CharacterArgs;
    spawnArgs.CharacterSkinScriptableObject = levelArgs.CharacterSkinScriptableObject;
    spawnArgs.DestructibleVoxelRagdollArgs = levelArgs.DestructibleVoxelRagdollArgs;
    spawnArgs.EnemyAIControllerBehaviourScriptableObject = levelArgs.EnemyAIControllerBehaviourScriptableObject;
    spawnArgs.AttackSettingsDataList = levelArgs.AttackSettingsDataList;
    spawnArgs.DurabilitySettingsDataList = levelArgs.DurabilitySettingsDataList;
    spawnArgs.PlayerLifeLevel = levelArgs.PlayerLifeLevel;
    spawnArgs.PlayerPowerLevel = levelArgs.PlayerPowerLevel;
    spawnArgs.PlayerInitialSkinId = levelArgs.InitialPlayerSkinId;
    spawnArgs.PlayerInitialMainWeaponId = levelArgs.InitialPlayerMainWeaponId;
    // One level, derived from the index of the current level, serves all enemies; without
    // reinforcement data it is 0.
    spawnArgs.EnemyLevel = _reinforcementDataScriptableObject
                               ? _reinforcementDataScriptableObject->CalculateEnemyLevel(levelArgs.CurrentLevelIndex)
                               : 0;
    SpawnParticipants(spawnArgs);

    if (_cameraController) {
        _cameraController->PreInitialize();
    }
    SetTargets();
    // Built in the order of _participantControllers, so that index i means the same fighter in
    // both lists. ConfirmResult depends on this.
    _characterBases.clear();
    for (const engine::Ref<ParticipantController>& participant : _participantControllers) {
        _characterBases.push_back(participant->ControlCharacter());
    }
    if (_cameraController) {
        // Fighters() reads _characterBases, so the camera can be initialized only after the loop
        // above has filled it.
        _cameraController->Initialize(Fighters());
        _cameraController->StartLevel();
    }
    InitializeGimmicks();
    if (_uiManager && _userSaveData) {
        _uiManager->SetMoneyDisplay(_userSaveData->Money);
    }
}

// Publishes this level's own objects through the locator; without a live locator the level runs on
// unpublished.
void Level::RegisterLevelServices()
{
    const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
    if (!locator.IsAlive()) {
        return;
    }
    locator->Register<PhysicsRoot>(_physicsRoot.Get(), true);
    locator->Register<GlobalHitStopperObj>(_globalHitStopperObj.Get(), true);
}

// Picks the fight camera in one of two ways. With injection enabled the caller's entity is taken
// as it is, even if empty, and the prefab is not consulted; otherwise the prefab is instantiated
// below the level. A rig that ends up without a camera is dropped, so the other methods need to
// check only _cameraController itself.
void Level::SetUpCamera(const LevelArgs& levelArgs)
{
    if (levelArgs.CameraControllerEntityInjectionEnabled) {
        _cameraController = levelArgs.CameraControllerEntity;
    } else if (levelArgs.CameraControllerPrefab) {
        engine::GameObject* camera = engine::Instantiate(*levelArgs.CameraControllerPrefab, GetTransform());
        _cameraController = camera->GetComponent<Game::CameraController>();
        if (_cameraController) {
            _cameraController->SetOriginalCameraActive(false);
            // The new rig is made to drive the main camera. If that leaves it without one, the
            // check below discards the rig.
            _cameraController->SetCameraEntity(engine::Camera::main());
        }
    }
    LoggerProxy::Log("[Level.Initialize] camera: " + NameOf(_cameraController.Get()) +
                     ", args camera: " + NameOf(levelArgs.CameraControllerEntity.Get()));
    if (_cameraController && !_cameraController->CameraEntity()) {
        // A rig without a camera to drive frames nothing.
        LoggerProxy::LogError("[Level.Initialize] " + GetGameObject()->Name() + ": the fight camera has no camera");
        _cameraController = {};
    }
    if (!_cameraController) {
        LoggerProxy::LogError("[Level.Initialize] " + GetGameObject()->Name() + ": no fight camera");
    }
    if (const engine::Ref<Utilities::ServiceLocator> locator = Utilities::ServiceLocator::Instance();
        locator.IsAlive()) {
        // Registered after the check above, so a discarded rig is not published.
        locator->Register<Game::CameraController>(_cameraController.Get(), true);
    }
}

// Writes the camera and the stage's limits into the argument objects shared by all participants.
// This has to happen before SpawnParticipants, which clones CharacterArgs for each participant; a
// later change would not reach the clones.
void Level::HandStageToParticipants(const LevelArgs& levelArgs)
{
    Game::CameraController* camera = _cameraController.Get();
    if (levelArgs.ParticipantControllerArgs) {
        ParticipantControllerArgs& participantArgs = *levelArgs.ParticipantControllerArgs;
        participantArgs.SetCameraController(camera);
        if (_stageController) {
            participantArgs.NeedsFreeMove = _stageController->NeedsFreeMove();
            participantArgs.MovableLineMinHeight = _stageController->MovableLineMinHeight();
            participantArgs.MovableSpineMinHeight = _stageController->MovableSpineMinHeight();
        }
    }
    if (levelArgs.CharacterArgs) {
        CharacterArgs& characterArgs = *levelArgs.CharacterArgs;
        characterArgs._cameraController = camera;
        if (_stageController) {
            characterArgs.ResolveOverlapClampAreaMin = _stageController->ResolveOverlapClampAreaMin();
            characterArgs.ResolveOverlapClampAreaMax = _stageController->ResolveOverlapClampAreaMax();
        }
    }
}

// Spawns everyone first and initializes afterwards, because the spawners may deliver the player
// after some of the enemies, while the player has to come first in _participantControllers.
void Level::SpawnParticipants(const SpawnParticipantArgs& args)
{
    if (!_participantControllerSpawnersParent) {
        LoggerProxy::LogError("[Level.SpawnParticipants] " + GetGameObject()->Name() + ": no spawner parent");
        return;
    }
    std::vector<engine::Ref<EnemyAIController>> enemies;
    for (ParticipantControllerSpawner* spawner :
         _participantControllerSpawnersParent->GetComponentsInChildren<ParticipantControllerSpawner>()) {
        ParticipantController* participant = spawner->Spawn(args.ParticipantControllerSpawnerArgs);
        // The concrete type decides the side. If several spawners deliver a player the last one is
        // kept, and a null or other result is passed over.
        if (auto* player = dynamic_cast<PlayerController*>(participant)) {
            _playerController = player;
        } else if (auto* enemy = dynamic_cast<EnemyAIController*>(participant)) {
            enemies.push_back(enemy);
        }
    }
    if (!_playerController) {
        // Without a player there is no fight to start.
        LoggerProxy::LogError("[Level.SpawnParticipants] " + GetGameObject()->Name() + ": no player spawner");
        return;
    }
    _enemyAIControllers = std::move(enemies);
    // Starts the list anew with the player at index 0, which ConfirmResult relies on when it reads
    // _characterBases.front(). InitializeEnemy appends the others.
    _participantControllers = {_playerController.Get()};
    InitializePlayer(args);
    for (const engine::Ref<EnemyAIController>& enemy : _enemyAIControllers) {
        InitializeEnemy(*enemy, args);
    }
}

// Gives each participant its own copies of the shared arguments, so that settings resolved for one
// do not reach the others. The clones are shallow: objects behind their pointers stay shared,
// which is why the code below replaces whole members and does not edit what they point to. Both
// argument pointers must be set.
Level::CharacterArgsPair Level::InitializeIndividualParticipantArgs(ParticipantController& participant,
                                                                    const SpawnParticipantArgs& args) const
{
    auto characterArgs = std::make_shared<Game::CharacterArgs>(CharacterArgs::ShallowClone(*args.CharacterArgs));
    auto ragdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>(
        DestructibleVoxelRagdollArgs::ShallowClone(*args.DestructibleVoxelRagdollArgs));
    // An empty list resolves to none: the spawn record's values stand.
    if (const AttackSettingsData* attack =
            AttackSettingsData::ResolveData(args.AttackSettingsDataList, participant.AttackSettingsId())) {
        characterArgs->AttackSettingsScriptableObject = attack->attackSettingsScriptableObject;
        // Stores the id of the row that was resolved, so the participant's id agrees with the
        // settings it got.
        participant.SetAttackSettingsId(attack->Id);
    }
    if (const DurabilitySettingsData* durability =
            DurabilitySettingsData::ResolveData(args.DurabilitySettingsDataList, participant.DurabilitySettingsId())) {
        // A row without an asset changes neither clone, yet its id is still stored below.
        if (const auto& settings = durability->durabilitySettingsScriptableObject) {
            characterArgs->CharacterSizeMultiplierWithReinforcementRate =
                settings->CharacterScaleMultiplierWithReinforcementRate();
            ragdollArgs->BoneSettings = settings->DestructibleVoxelBoneSettingsParameters();
            ragdollArgs->ReinforcementRateMultiplier = settings->ReinforcementRate();
        }
        // The lookup may have fallen back to the first row. If a participant asks for "heavy" and
        // the list holds only "light" and "normal", it gets the settings of "light" and its id
        // becomes "light".
        participant.SetDurabilitySettingsId(durability->Id);
    }
    return {characterArgs, ragdollArgs};
}

// Needs _playerController and the participant arguments to be set. Unlike the enemies, the player
// has separate life and power levels and brings a starting skin and main weapon.
void Level::InitializePlayer(const SpawnParticipantArgs& args)
{
    constexpr float PlayerMovableMinHeight = 0.6f;
    auto [characterArgs, ragdollArgs] = InitializeIndividualParticipantArgs(*_playerController, args);
    _playerController->Initialize(CharacterSideType::Player, *args.ParticipantControllerArgs, characterArgs,
                                  args.CharacterSkinScriptableObject, ragdollArgs, _weaponDataScriptableObject,
                                  _reinforcementDataScriptableObject, args.PlayerLifeLevel, args.PlayerPowerLevel,
                                  args.PlayerInitialSkinId, args.PlayerInitialMainWeaponId, PlayerMovableMinHeight);
}

void Level::InitializeEnemy(EnemyAIController& enemy, const SpawnParticipantArgs& args)
{
    auto [characterArgs, ragdollArgs] = InitializeIndividualParticipantArgs(enemy, args);
    // EnemyLevel is passed twice, in the places where the player passes its life level and its
    // power level.
    enemy.Initialize(CharacterSideType::Enemy, *args.ParticipantControllerArgs, characterArgs,
                     args.CharacterSkinScriptableObject, ragdollArgs, _weaponDataScriptableObject,
                     _reinforcementDataScriptableObject, args.EnemyLevel, args.EnemyLevel,
                     args.EnemyAIControllerBehaviourScriptableObject);
    // Enemies are appended in the order of _enemyAIControllers, so enemy 0 gets index 1, enemy 1
    // gets index 2, and so on behind the player.
    _participantControllers.push_back(&enemy);
    if (CharacterBase* fighter = enemy.ControlCharacter()) {
        // The subscription holds this level as its receiver; OnDestroy contains the matching
        // Unsubscribe.
        fighter->OnCharacterDied.Subscribe(this, &Level::OnEnemyCharacterDied);
    }
}

// Sets the sides against each other: the player gets all enemies as targets, each enemy gets only
// the player. Targets are handed over before each participant turns to the nearest one.
void Level::SetTargets()
{
    if (!_playerController) {
        return;
    }
    ParticipantController::CharacterList opponents;
    for (const engine::Ref<EnemyAIController>& enemy : _enemyAIControllers) {
        opponents.push_back(enemy->ControlCharacter());
    }
    _playerController->SetTargetCharacters(opponents);
    _playerController->LookToNearestParticipant();
    for (const engine::Ref<EnemyAIController>& enemy : _enemyAIControllers) {
        enemy->SetTargetCharacters({_playerController->ControlCharacter()});
        enemy->LookToNearestParticipant();
    }
}

// Registers the gimmicks that are present from the start; those spawned during the fight are
// registered by StepGimmicks. Without a manager the pointer stays null, and the other methods skip
// their gimmick part.
void Level::InitializeGimmicks()
{
    _gimmickManager = GetComponentInChildren<GimmickManager>(true);
    if (!_gimmickManager) {
        return;
    }
    _gimmickManager->Initialize(_reinforcementDataScriptableObject, _stageController.Get(), _soundController.Get());
    for (const engine::Ref<GimmickBase>& gimmick : _gimmickManager->Gimmicks()) {
        if (gimmick) {
            RegisterGimmick(*gimmick);
        }
    }
}

// Starts the level in every case, but opens the fight by one of three routes: a sneak peek returns
// without opening it, an explanation puts it off until the first press, and otherwise it begins at
// once.
void Level::StartFight(const LevelArgs& levelArgs)
{
    StartLevel();
    if (_playableManager) {
        LoggerProxy::Log(std::string("[Level.StartFight] playable manager: ") + _playableManager->Name() +
                         ", needs sneak peek level: " + (_playableManager->NeedsSneakPeekLevel() ? "True" : "False"));
        if (_playableManager->NeedsSneakPeekLevel()) {
            return;
        }
    }
    if (levelArgs.ExplanationBeforeBattleEnabled && _uiManager) {
        // The first press ends the explanation and starts the fight (ManualUpdate).
        _uiManager->ShowExplanation(levelArgs.ExplanationPromptEnabled, levelArgs.ExplanationHandEnabled,
                                    levelArgs.ExplanationLineEnabled);
        // ManualUpdate takes a press as the signal to begin only while this flag is set.
        _isShowingExplanation = true;
        return;
    }
    BeginFight();
}

// Reached from StartFight directly or from ManualUpdate after the explanation. _isStartedFight is
// the switch that IsAllowControlledParticipants asks for; until it is set, the player gets no
// control and the enemies are stepped with control disallowed.
void Level::BeginFight()
{
    if (!_playerController) {
        LoggerProxy::LogError("[Level.StartFight] " + GetGameObject()->Name() + ": no player, the fight does not start");
        return;
    }
    _isStartedFight = true;
    if (_uiManager) {
        _uiManager->HideExplanation();
    }
    if (_gimmickManager) {
        _gimmickManager->StartFight();
    }
}

// The two result states count as fight states, so physics, gimmicks and camera keep running after
// the decision. StepParticipants and RunWinTest ask for Playing in addition and therefore stop.
bool Level::IsFightState(MainGameState state)
{
    return state == MainGameState::Playing || state == MainGameState::Completed || state == MainGameState::Failed;
}

// An open window makes ManualFixedUpdate return early, which freezes physics, gimmicks and
// participants together.
bool Level::IsAnySelectWindowOpen() const
{
    return (_weaponSelectManager && _weaponSelectManager->IsOpeningSelectWindow()) ||
           (_characterSkinSelectManager && _characterSkinSelectManager->IsOpeningSelectWindow()) ||
           (_reinforcementSelectManager && _reinforcementSelectManager->IsOpeningSelectWindow());
}

// Tells whether participants may act. During the explanation the state can already be Playing
// while _isStartedFight is still false, and the answer is then false.
bool Level::IsAllowControlledParticipants(const GameStateMachine& gameStateMachine) const
{
    return gameStateMachine.IsEqualsCurrentState(MainGameState::Playing) && _isStartedFight &&
           !(_weaponSelectManager && _weaponSelectManager->IsOpeningSelectWindow()) &&
           !(_characterSkinSelectManager && _characterSkinSelectManager->IsOpeningSelectWindow());
}

// Moves physics on by exactly one fixed step, or not at all when the caller asks for a pause. Only
// the simulation is skipped then; the rest of ManualFixedUpdate still runs.
void Level::AdvancePhysics(bool needsPausedPhysics) const
{
    if (!needsPausedPhysics) {
        engine::PhysicsScene::Default().Simulate(engine::Time::FixedStep());
    }
}

// Physics goes first, so that the gimmicks, the participants and the win test after it see the
// hits and deaths of this same step and not those of the one before.
void Level::ManualFixedUpdate(GameStateMachine& gameStateMachine, InputController& /*inputController*/,
                              bool needsPausedPhysics)
{
    if (!_isStartedLevel) {
        // While the environment loads the level's bodies settle under free physics.
        AdvancePhysics(needsPausedPhysics);
        return;
    }
    if (!IsFightState(gameStateMachine.CurrentState()) || IsAnySelectWindowOpen()) {
        return;
    }
    // Contacts, hits, deaths and the kill money of this step happen inside.
    AdvancePhysics(needsPausedPhysics);
    StepGimmicks();
    // With the result on screen the world keeps moving, but participants are no longer stepped and
    // no new result is sought.
    if (!gameStateMachine.IsEqualsCurrentState(MainGameState::Playing)) {
        return;
    }
    StepParticipants(gameStateMachine);
    RunWinTest();
}

void Level::StepGimmicks()
{
    if (!_gimmickManager) {
        return;
    }
    _gimmickManager->ManualFixedUpdate();
    // RegisterGimmick does not look for duplicates, so a gimmick must appear in this list for one
    // step only; otherwise its box would be counted again.
    for (const engine::Ref<GimmickBase>& gimmick : _gimmickManager->CurrentSpawnedGimmicks()) {
        if (gimmick) {
            RegisterGimmick(*gimmick);
        }
    }
    // Works on a copy, so a change to the manager's own list during the loop cannot upset the
    // iteration.
    const GimmickManager::GimmickList broken = _gimmickManager->CurrentBrokenGimmicks();
    for (const engine::Ref<GimmickBase>& gimmick : broken) {
        if (!gimmick) {
            continue;
        }
        LoggerProxy::Log("[Level.ManualFixedUpdate] Gimmick broken: " + gimmick->Name() +
                         ", look at: " + (gimmick->NeedsLookAt() ? "True" : "False") +
                         ", target: " + NameOf(gimmick->LookAtTarget()));
        // Takes back what RegisterGimmick added, under the same condition, so the camera no longer
        // looks at a broken gimmick.
        if (gimmick->NeedsLookAt() && _cameraController) {
            _cameraController->RemoveDummyLookAtTarget(gimmick->LookAtTarget());
        }
        if (auto* treasureBox = dynamic_cast<GimmickTreasureBox*>(gimmick.Get())) {
            // The flag is reserved for boxes broken by the player; the money routine starts
            // whoever broke the box.
            if (IsPlayerBrokeGimmick(*treasureBox)) {
                _isPlayerOpenedTreasureBox = true;
            }
            engine::StartRoutine(*this, CoGetMoneyByTreasureBox(treasureBox));
        }
    }
}

// Steps the player before the enemies and gives everyone the same list of fighters. Only the
// enemies receive the permission flag here; the player's is applied in UpdateFight.
void Level::StepParticipants(GameStateMachine& gameStateMachine)
{
    if (!_playerController) {
        return;
    }
    const bool allowControlled = IsAllowControlledParticipants(gameStateMachine);
    const ParticipantController::CharacterList fighters = Fighters();
    _playerController->ManualFixedUpdate(fighters);
    for (const engine::Ref<EnemyAIController>& enemy : _enemyAIControllers) {
        enemy->ManualFixedUpdate(fighters, allowControlled);
    }
}

// Decides the fight after each step in Playing, and the IsConfirmResult guard keeps a settled
// fight from being judged again. all_of is true for an empty list, so a level without enemies
// counts as cleared at its first test.
void Level::RunWinTest()
{
    if (!_playerController || IsConfirmResult()) {
        return;
    }
    // Opponents first: a step in which the player and the last opponent die clears the level.
    const bool allOpponentsDead =
        std::all_of(_enemyAIControllers.begin(), _enemyAIControllers.end(),
                    [](const engine::Ref<EnemyAIController>& enemy) { return enemy->ControlCharacter()->IsDead(); });
    if (allOpponentsDead) {
        _isCleared = true;
    } else if (_playerController->ControlCharacter()->IsDead()) {
        _isFailed = true;
    } else {
        return;
    }
    ConfirmResult();
}

// Announces the decision that RunWinTest has just stored in _isCleared or _isFailed; the flawless
// check below reads _isCleared, so the flag must be set before the call. Hit stop, shake and
// vibration come first, then gimmicks and participants are told, and last the loser and winner are
// worked out for the camera.
void Level::ConfirmResult()
{
    if (_globalHitStopperObj) {
        // The hit stop of the fight is ended before the one for the result starts, so the two do
        // not overlap.
        _globalHitStopperObj->StopDelay();
    }
    if (_resultGlobalHitStopperObj) {
        _resultGlobalHitStopperObj->StartDelay();
    }
    if (_cameraController) {
        _cameraController->ApplyShake();
    }
    if (_systemService) {
        _systemService->VibrateStrong();
    }
    if (_gimmickManager) {
        _gimmickManager->StopFight();
    }
    for (const engine::Ref<ParticipantController>& participant : _participantControllers) {
        participant->ConfirmResult();
    }
    // FindLoser reads the first entry of deathOrder, so it needs at least one participant.
    if (_participantControllers.empty()) {
        return;
    }
    // Inside a physics step the game clock reads the physics clock, so deaths of one step tie.
    std::vector<std::size_t> deathOrder(_participantControllers.size());
    // Sorts indices and not fighters, because the result has to address both parallel lists. Death
    // times of 7, 3 and 5 for indices 0, 1 and 2 give the order 1, 2, 0.
    std::iota(deathOrder.begin(), deathOrder.end(), std::size_t{0});
    // The sort is stable, so fighters with equal death times stay in participant order, the player
    // ahead of the enemies.
    std::stable_sort(deathOrder.begin(), deathOrder.end(), [this](std::size_t a, std::size_t b) {
        return _characterBases[a]->DeadTime() < _characterBases[b]->DeadTime();
    });
    // The survivors are collected for the camera, which receives them along with winner and loser.
    std::vector<CharacterBase*> aliveFighters;
    for (const engine::Ref<CharacterBase>& fighter : _characterBases) {
        if (!fighter->IsDead()) {
            aliveFighters.push_back(fighter.Get());
        }
    }
    const std::size_t loser = FindLoser(deathOrder);
    CharacterBase* loserFighter = _characterBases[loser].Get();
    CharacterBase* winner = FindWinner(loser);
    LoggerProxy::Log("[Level.ConfirmResult] winner: " +
                     (winner && winner->GetTransform()->Parent() ? winner->GetTransform()->Parent()->Name()
                                                                 : std::string("null")) +
                     ", loser: " + _participantControllers[loser]->Name());
    // The flawless bonus is the player's: cleared against at least one opponent without a heavy hit.
    if (_isCleared && !_enemyAIControllers.empty() && !_characterBases.front()->HasReceivedHeavyDamage()) {
        LoggerProxy::Log("[Level.ConfirmResult] perfect: no damage");
        _isPerfect = true;
    }
    if (_cameraController) {
        // The winner can be null here: that happens when the loser has no recorded killer and
        // there is no other fighter.
        _cameraController->Settled(aliveFighters, winner, loserFighter, loserFighter->DeadCauser());
    }
}

// Finds the last fighter to die before the first survivor in deathOrder. If index 2 died first,
// index 0 second and index 1 lives, the order is 2, 0, 1 and the result is 0. This needs living
// fighters to sort behind the dead ones.
std::size_t Level::FindLoser(const std::vector<std::size_t>& deathOrder) const
{
    // Each entry is compared with its successor, so the loop stops one short. Writing i + 1 avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < deathOrder.size(); ++i) {
        if (_characterBases[deathOrder[i]]->IsDead() && !_characterBases[deathOrder[i + 1]]->IsDead()) {
            return deathOrder[i];
        }
    }
    // Reached when no dead fighter is followed by a living one, as when everybody is dead; the
    // earliest death then loses. The list must not be empty.
    return deathOrder.front();
}

// The character that caused the loser's death wins. Only when none is recorded does the fighter
// whose spine is nearest to the loser's take its place.
CharacterBase* Level::FindWinner(std::size_t loser) const
{
    const CharacterBase& loserFighter = *_characterBases[loser];
    if (CharacterBase* killer = loserFighter.DeadCauserCharacter()) {
        return killer;
    }
    CharacterBase* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < _characterBases.size(); ++i) {
        if (i == loser) {
            continue;
        }
        const float distance = engine::Vector3::Distance(_characterBases[i]->SpinePosition(), loserFighter.SpinePosition());
        // The strict comparison keeps the earlier fighter on a tie: among distances of 4, 2.5 and
        // 2.5 the second is chosen.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = _characterBases[i].Get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

// One frame of the level. _isPausedGame is worked out anew each time, so it is cleared first, and
// the windows are handled before the fight because they decide whether UpdateFight runs. Gimmicks
// are updated even during a pause and are told about it through the argument.
void Level::ManualUpdate(GameStateMachine& gameStateMachine, InputController& inputController)
{
    _isPausedGame = false;
    const MainGameState state = gameStateMachine.CurrentState();
    if (!IsFightState(state) || !_isStartedLevel) {
        return;
    }
    const bool isPlaying = state == MainGameState::Playing;
    if (isPlaying) {
        UpdateSelectWindows();
    }
    if (!_isPausedGame) {
        UpdateFight(gameStateMachine, inputController);
    }
    if (_gimmickManager) {
        _gimmickManager->ManualUpdate(_isPausedGame);
    }
    if (isPlaying) {
        // Done only in Playing, so in the result states fighters are neither paused nor resumed
        // from here.
        PauseOrResumeFighters();
        // After the participants' step, so the press that ends the explanation draws no line.
        if (_isShowingExplanation && inputController.IsPressed()) {
            _isShowingExplanation = false;
            BeginFight();
        }
    }
}

// Runs the three select windows; a request to open or close one, or a window that is open, pauses
// the game for this frame. If the player, the UI, the save data or the unlock resource is missing,
// no window is handled and no pause arises.
void Level::UpdateSelectWindows()
{
    if (!_playerController || !_uiManager || !_userSaveData || !_unlockResourceScriptableObject) {
        return;
    }
    // Asked once, so that all windows work with the same answer in this frame; it is false without
    // a system service.
    const bool rewardedReady = _systemService && _systemService->RewardedReady();
    if (_weaponSelectManager) {
        _weaponSelectManager->ManualUpdate(*_playerController, _unlockResourceScriptableObject->UnlockWeaponByRewardEnabled(),
                                           rewardedReady, _userSaveData->Money);
        if (_uiManager->IsClickedOpenWeaponSelectWindowButton()) {
            engine::StartRoutine(*this, CoOpenWeaponSelectWindow());
            // Set directly, so this frame is paused whether or not the routine has already opened
            // the window.
            _isPausedGame = true;
        }
        if (_weaponSelectManager->NeedsCloseSelectWindow()) {
            CloseWeaponSelectWindowAndUnlockResourceWindow();
            // The frame that closes the window still counts as paused, so UpdateFight is skipped
            // and the closing press does not reach the player.
            _isPausedGame = true;
        }
        _isPausedGame = _isPausedGame || _weaponSelectManager->IsOpeningSelectWindow();
    }
    if (_characterSkinSelectManager) {
        _characterSkinSelectManager->ManualUpdate(*_playerController,
                                                  _unlockResourceScriptableObject->UnlockCharacterSkinByRewardEnabled(),
                                                  rewardedReady, _userSaveData->Money);
        if (_uiManager->IsClickedOpenCharacterSkinSelectWindowButton()) {
            engine::StartRoutine(*this, CoOpenCharacterSelectWindow());
            _isPausedGame = true;
        }
        if (_characterSkinSelectManager->NeedsCloseSelectWindow()) {
            CloseCharacterSkinSelectWindowAndCloseUnlockResourceWindow();
            _isPausedGame = true;
        }
        // Joined with the old value, so a pause requested by the weapon window survives when this
        // one is closed.
        _isPausedGame = _isPausedGame || _characterSkinSelectManager->IsOpeningSelectWindow();
    }
    if (_reinforcementSelectManager) {
        UpdateReinforcementSelectWindow(rewardedReady);
    }
}

// Does for reinforcements what the caller does for weapons and skins, and also applies a purchase
// to the fighter at once. The caller has already checked the player, the UI and the save data,
// which are used here without another test.
void Level::UpdateReinforcementSelectWindow(bool rewardedReady)
{
    const std::optional<std::string> bought = _reinforcementSelectManager->ManualUpdate(rewardedReady, _userSaveData->Money);
    // The new level is read from the save data and not counted up here, so the fighter always
    // matches what is stored. An id other than the two below changes nothing.
    if (CharacterBase* fighter = _playerController->ControlCharacter(); fighter && bought) {
        if (*bought == ReinforcementData::LifeId) {
            fighter->SetLifeLevel(_userSaveData->LifeLevel);
        } else if (*bought == ReinforcementData::PowerId) {
            fighter->SetPowerLevel(_userSaveData->PowerLevel);
        }
    }
    if (_uiManager->IsClickedOpenReinforcementWindowButton()) {
        engine::StartRoutine(*this, CoOpenReinforcementSelectWindow());
        _isPausedGame = true;
    }
    if (_reinforcementSelectManager->NeedsCloseSelectWindow()) {
        CloseReinforcementSelectWindowAndCloseUnlockResourceWindow();
        _isPausedGame = true;
    }
    _isPausedGame = _isPausedGame || _reinforcementSelectManager->IsOpeningSelectWindow();
}

// Advances hit stops, camera and participants for one frame. ManualUpdate skips it while the game
// is paused, so hit stops stand still behind an open window.
void Level::UpdateFight(GameStateMachine& gameStateMachine, InputController& inputController)
{
    if (_globalHitStopperObj) {
        // Driven once per frame from here, not once per physics step.
        _globalHitStopperObj->ManualFixedUpdate();
    }
    if (_resultGlobalHitStopperObj) {
        _resultGlobalHitStopperObj->ManualFixedUpdate();
    }
    const ParticipantController::CharacterList fighters = Fighters();
    if (_cameraController) {
        _cameraController->ManualUpdate(fighters);
    }
    // The camera has been updated by now, so it keeps working in a level that has no player.
    if (!_playerController) {
        return;
    }
    // A press over the UI is not meant for the fight, but a line already being drawn may go on. A
    // finger that starts on the field and slides across a button therefore keeps its line.
    const bool allowControl = IsAllowControlledParticipants(gameStateMachine) &&
                              (!IsInputOverUI(inputController) || _playerController->IsDrawingLine());
    _playerController->ManualUpdate(inputController, allowControl, fighters);
    // The count is taken before the loop and the access is by index, so enemies added meanwhile
    // would not break the loop and would get their first update in the next frame.
    const std::size_t enemyCount = _enemyAIControllers.size();
    for (std::size_t i = 0; i < enemyCount; ++i) {
        _enemyAIControllers[i]->ManualUpdate(fighters);
    }
    engine::Camera* camera = _cameraController ? _cameraController->CameraEntity() : nullptr;
    CharacterBase* playerFighter = _playerController->ControlCharacter();
    if (_uiManager && camera && playerFighter) {
        // Projected after the camera update above, so the marker fits the view of this frame.
        _uiManager->SetPlayerAnnotationPosition(camera->WorldToScreenPoint(playerFighter->SpinePosition()));
    }
}

// Without a UI manager or a raycaster nothing can cover the field, and the answer is false.
bool Level::IsInputOverUI(const InputController& inputController) const
{
    engine::GraphicRaycaster* raycaster = _uiManager ? _uiManager->GraphicRaycaster() : nullptr;
    return raycaster && EventSystemsUtilities::IsHitGUI(raycaster, inputController.InputPosition());
}

// Drawing a line freezes the fighters just as an open window does. The choice is made anew in each
// frame of Playing, so Pause and Resume are called repeatedly and must tolerate that.
void Level::PauseOrResumeFighters()
{
    if ((_playerController && _playerController->IsDrawingLine()) || _isPausedGame) {
        PauseFighters();
    } else {
        ResumeFighters();
    }
}

void Level::PauseFighters()
{
    for (const engine::Ref<CharacterBase>& fighter : _characterBases) {
        if (fighter) {
            fighter->Pause();
        }
    }
}

void Level::ResumeFighters()
{
    for (const engine::Ref<CharacterBase>& fighter : _characterBases) {
        if (fighter) {
            fighter->Resume();
        }
    }
}

// Only the player has a late step, and it is needed only for input that works by raycast.
void Level::ManualLateUpdate(GameStateMachine& gameStateMachine, InputController& inputController)
{
    if (gameStateMachine.IsEqualsCurrentState(MainGameState::Playing) && inputController.UseRaycast() &&
        _playerController) {
        _playerController->ManualLateUpdate(inputController);
    }
}

// Without a stage controller the name is empty, which callers must be ready for.
std::string Level::EnvironmentSceneName() const
{
    return _stageController ? _stageController->EnvironmentSceneName() : std::string();
}

// An empty reference still takes up a place in _treasureBoxes but does not count as opened.
std::int32_t Level::OpenedTreasureBoxCount() const
{
    return static_cast<std::int32_t>(
        std::count_if(_treasureBoxes.begin(), _treasureBoxes.end(),
                      [](const engine::Ref<GimmickTreasureBox>& box) { return box && box->IsOpened(); }));
}

// A level without boxes answers false; without the first test, none opened out of none would count
// as all.
bool Level::IsAllTreasureBoxesOpened() const
{
    return !_treasureBoxes.empty() && OpenedTreasureBoxCount() == TreasureBoxCount();
}

// Serves both the gimmicks present at the start and those spawned later. The look-at condition has
// to stay the same as in StepGimmicks, where the target is removed again.
void Level::RegisterGimmick(GimmickBase& gimmick)
{
    if (gimmick.NeedsLookAt() && _cameraController) {
        _cameraController->AddDummyLookAtTarget(gimmick.LookAtTarget());
    }
    if (auto* treasureBox = dynamic_cast<GimmickTreasureBox*>(&gimmick)) {
        _treasureBoxes.push_back(treasureBox);
    }
}

// Follows the damage that broke the gimmick back to its causer. The answer is false if there is no
// damage record, if the causer is not a character, or if it is an enemy.
bool Level::IsPlayerBrokeGimmick(const GimmickBase& gimmick) const
{
    const DamageData* damage = gimmick.DeadDamageData();
    const auto* causer = damage ? dynamic_cast<const CharacterBase*>(damage->CauserObject.Get()) : nullptr;
    return causer != nullptr && causer->IsPlayer();
}

// Puts the skin on the player and then stores it as the current one. An unknown id is logged and
// changes neither.
void Level::DebugSwitchPlayerSkin(const std::string& skinId)
{
    if (!_playerController || !_characterSkinScriptableObject) {
        return;
    }
    const std::optional<CharacterSkinData> skin = _characterSkinScriptableObject->BuildData(skinId);
    if (!skin) {
        LoggerProxy::LogError("[Level.DebugSwitchPlayerSkin] unknown skin: " + skinId);
        return;
    }
    _playerController->SetSkin(skinId, *skin);
    // The change is made inside the callback passed to SaveData. It captures by reference, so it
    // must be run before this method returns.
    SaveDataUtilities::SaveData([&] {
        if (_userSaveData) {
            _userSaveData->SetCurrentSkinId(skinId);
        }
    });
}

// Starts from the skin the player wears now and goes through DebugSwitchPlayerSkin, so the step is
// saved too. If there is no next name, nothing happens.
void Level::DebugSwitchPlayerNextSkin()
{
    if (_playerController && _characterSkinScriptableObject) {
        if (const auto next = _characterSkinScriptableObject->GetNextSkinName(_playerController->SkinId())) {
            DebugSwitchPlayerSkin(*next);
        }
    }
}

void Level::DebugSwitchPlayerPrevSkin()
{
    if (_playerController && _characterSkinScriptableObject) {
        if (const auto prev = _characterSkinScriptableObject->GetPrevSkinName(_playerController->SkinId())) {
            DebugSwitchPlayerSkin(*prev);
        }
    }
}

// Builds a new list on each call, in the order of _characterBases, so the player comes first and
// dead fighters are included. The pointers are borrowed, and the list is meant for immediate use.
ParticipantController::CharacterList Level::Fighters() const
{
    ParticipantController::CharacterList fighters;
    for (const engine::Ref<CharacterBase>& fighter : _characterBases) {
        fighters.push_back(fighter.Get());
    }
    return fighters;
}

// Null as soon as one link is missing: no player, no fighter or no spine body.
engine::Transform* Level::PlayerSpineTransform() const
{
    CharacterBase* fighter = _playerController ? _playerController->ControlCharacter() : nullptr;
    engine::Rigidbody* spine = fighter ? fighter->SpineRigidbody() : nullptr;
    return spine ? spine->GetTransform() : nullptr;
}

// Undoes the event subscriptions that name this level as receiver, so a later death or coin event
// does not call a level that is gone.
void Level::OnDestroy()
{
    for (const engine::Ref<EnemyAIController>& enemy : _enemyAIControllers) {
        // An enemy or its fighter may already have been destroyed before the level, so both are
        // tested first.
        if (CharacterBase* fighter = enemy ? enemy->ControlCharacter() : nullptr) {
            fighter->OnCharacterDied.Unsubscribe(this, &Level::OnEnemyCharacterDied);
        }
    }
    for (auto spawner = _coinSpawners.rbegin(); spawner != _coinSpawners.rend(); ++spawner) {
        if (*spawner) {
            (*spawner)->OnAllCoinsReached.Unsubscribe(this, &Level::OnAllCoinsReachedHandler);
            (*spawner)->OnCoinReached.Unsubscribe(this, &Level::OnCoinReachedHandler);
        }
    }
}

} // namespace Game

#include "game/flow/Main.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/Sound/SoundController.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/flow/AbTests.h"
#include "game/flow/CameraController.h"
#include "game/flow/Level.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayableManager.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/UIManager.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"

PENMARROW_REGISTER_COMPONENT(Game::Main);

namespace Game {

namespace {

constexpr const char* DefaultInterstitialGroup = "v51";
constexpr const char* ShortFailIntervalGroup = "v55";

std::string NameOf(MainGameState state)
{
    for (const auto& entry : engine::EnumNames<MainGameState>::table) {
        if (entry.value == state) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<int>(state));
}

} // namespace

Main::Main() = default;
Main::~Main() = default;

void Main::Fields(engine::FieldVisitor& v)
{
    v.Field("_levelManager", _levelManager);
    v.Field("_uiManager", _uiManager);
    v.Field("_serviceLocator", _serviceLocator);
    v.Field("_defaultMainCamera", _defaultMainCamera);
    v.Field("_cpiTestKit", _cpiTestKit);
    v.Field("_systemService", _systemService);
    v.Field("_inputController", _inputController);
    v.Field("_dummyDirectionalLight", _dummyDirectionalLight);
    v.Field("_playableManager", _playableManager);
}

void Main::ChangeState(GameState state)
{
    if (_gameStateMachine && !_gameStateMachine->IsEqualsCurrentState(state)) {
        _gameStateMachine->ChangeState(state);
    }
}

void Main::LoadGame()
{
    if (_cameraControllerEntity.IsAlive() && !_isFirstLoad) {
        _cameraControllerEntity->SetCameraFreeze(true);
    }
    _isFirstLoad = false;
    ChangeState(GameState::Loading);
}

Main::GameState Main::CurrentState() const
{
    return _gameStateMachine ? _gameStateMachine->CurrentState() : GameState::None;
}

Level* Main::CurrentLevel() const
{
    return _levelManager.IsAlive() ? dynamic_cast<Level*>(_levelManager->CurrentLevel()) : nullptr;
}

void Main::Start() { StartInternal(); }

void Main::StartInternal()
{
    FindMainScene();
    _gameStateMachine = std::make_unique<GameStateMachine>(GameState::None);
    _abTests = std::make_unique<AbTests>();
    _systemService->ManualStart(*_cpiTestKit, _abTests->CreateEntries());
    _abTests->FetchAssigned(_systemService->GetAbTestValueList());
    const bool isNewRecord = StartPlayerRecord();
    ChooseInterstitialIntervals();
    _soundController = std::make_unique<SoundController>(*_systemService->SoundManager());
    InitializeLevelTable();
    ApplyEngineSettings();
    RegisterServices();
    _soundController->SetMasterVolume(_levelManager->LevelList()->MasterVolume());
    ApplyInitialMuteAndVibration(isNewRecord);
    if (_playableManager.IsAlive()) {
        _playableManager->Initialize(_levelManager.Get());
    }
    SetupCamera();
    SetupStateHandlers();
    LoadReward();
    _isInitialized = true;
    LoadGame();
}

void Main::FindMainScene()
{
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        Utilities::LoggerProxy::Log("[Main.Start] i: " + std::to_string(i) + ", scene name: " + scene->Name());
        if (scene->Name() == MAIN_SCENE_NAME) {
            _mainScene = scene;
        }
    }
}

bool Main::StartPlayerRecord()
{
    SaveDataUtilities::StartupRecord record = SaveDataUtilities::LoadOrCreate(*_systemService);
    _userSaveData = std::move(record.model);
    _abTests->Log();
    return record.isNew;
}

void Main::ChooseInterstitialIntervals()
{
    const std::string& group = _abTests->InterstitialInterval();
    _interstitialInterval = group == DefaultInterstitialGroup ? 60.0f : 30.0f;
    _interstitialIntervalForFail = group == ShortFailIntervalGroup ? 30.0f : 60.0f;
}

void Main::InitializeLevelTable()
{
    const bool playable = _playableManager.IsAlive() && _playableManager->PlayableBehaviourEnabled();
    const std::int32_t startIndex = playable ? 0 : _userSaveData->LevelIndex;
    _levelManager->Initialize(playable ? _playableManager->PlayableLevelTableName() : _abTests->LevelTableName());
    const std::int32_t index = _levelManager->LevelList()->NormalizeLevelIndex(startIndex);
    Utilities::LoggerProxy::Log("[Main.Start] is editor: False, initial level index: " + std::to_string(index));
    _levelManager->SetLevelIndex(index);
}

void Main::ApplyEngineSettings() const
{
    const LevelListScriptableObject& table = *_levelManager->LevelList();
    // The level steps its physics world itself.
    engine::Physics::SetAutoSimulation(false);
    engine::Time::SetFixedStep(table.FixedDeltaTime());
    engine::Time::SetMaximumFrameStep(table.MaximumDeltaTime());
    engine::Physics::SetGravity(table.PhysicsGravity());
}

void Main::RegisterServices()
{
    _inputController->Initialize(false);
    _serviceLocator->Clear();
    _serviceLocator->Register<Vornik::HyperCasual::SystemService>(_systemService.Get());
    _serviceLocator->Register<InputController>(_inputController.Get());
    _serviceLocator->Register<GameStateMachine>(_gameStateMachine.get());
    _serviceLocator->Register<SoundController>(_soundController.get());
    _serviceLocator->Register<SaveDataModel>(_userSaveData.get());
    if (_playableManager.IsAlive()) {
        _serviceLocator->Register<PlayableManager>(_playableManager.Get());
    }
}

void Main::ApplyInitialMuteAndVibration(bool isNewRecord)
{
    if (isNewRecord) {
        SetMuted(_abTests->SeMuted());
        _systemService->SetEnableVibration(_abTests->VibrationEnabled());
    } else {
        SetMuted(_userSaveData->SeMuted);
        SetVibrationEnabled(_systemService->VibrationEnabled());
    }
    const GameSettingsBehaviour& settings = _levelManager->LevelList()->GameSettingsBehaviour();
    if (!settings.SeFunctionEnabled) {
        SetMuted(true);
    }
    if (!settings.VibrationFunctionEnabled) {
        SetVibrationEnabled(false);
    }
}

void Main::SetMuted(bool muted)
{
    SaveDataUtilities::SaveData([&] { _userSaveData->SeMuted = muted; });
    _soundController->SetMuted(muted);
}

void Main::SetVibrationEnabled(bool enabled)
{
    SaveDataUtilities::SaveData([&] { _systemService->SetEnableVibration(enabled); });
}

void Main::LoadReward()
{
    const bool needsLoadReward = _levelManager->LevelList()->NeedsLoadReward();
    engine::Log::Write(engine::LogType::Log, std::string("[Main.LoadReward] NeedsLoadReward: ") + (needsLoadReward ? "True" : "False"));
    if (needsLoadReward) {
        _systemService->LoadRewarded(false);
    }
}

void Main::SetupCamera()
{
    const LevelListScriptableObject& table = *_levelManager->LevelList();
    if (!table.CameraControllerInRootEnabled()) {
        _cameraControllerEntity = {};
        if (_defaultMainCamera.IsAlive()) {
            _defaultMainCamera->SetEnabled(true);
        }
        return;
    }
    if (_defaultMainCamera.IsAlive()) {
        engine::Destroy(_defaultMainCamera->GetGameObject());
    }
    const std::shared_ptr<engine::Template> prefab = table.LoadCameraControllerPrefab();
    if (!prefab) {
        Utilities::LoggerProxy::LogError("[Main.Start] no fight camera template");
        return;
    }
    engine::GameObject* camera = engine::Instantiate(*prefab, GetTransform());
    camera->GetTransform()->SetLocalPosition({});
    camera->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
    camera->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    _cameraControllerEntity = camera->GetComponent<CameraController>();
    if (!_cameraControllerEntity.IsAlive()) {
        Utilities::LoggerProxy::LogError("[Main.Start] the fight camera template has no camera controller");
        return;
    }
    _cameraControllerEntity->SetOriginalCameraActive(true);
    _cameraControllerEntity->SetCameraFreeze(true);
}

void Main::SetupStateHandlers()
{
    _gameStateMachine->OnBeforeChangeState.Subscribe([](GameState current, GameState next) {
        Utilities::LoggerProxy::Log("[Main] on before change state - current state: " + NameOf(current) +
                                    ", next state: " + NameOf(next));
    });
    const auto onEnter = [this](GameState state, const char* name, auto handler) {
        _gameStateMachine->GetState(state)->OnEnter.Subscribe([this, name, handler] {
            Utilities::LoggerProxy::Log(std::string("[Main] change state - on enter: ") + name + " state");
            (this->*handler)();
        });
    };
    onEnter(GameState::Loading, "loading", &Main::StartLoadingLevel);
    onEnter(GameState::Playing, "playing", &Main::StartLevel);
}

void Main::StartLoadingLevel() { engine::StartRoutine(*this, LoadLevel()); }

engine::Routine Main::LoadLevel()
{
    _levelManager->LoadLevel(_userSaveData->TotalLevelIndex);
    co_await CoUnloadUnusedAssetsAndStartPlayLevel();
}

engine::Routine Main::CoUnloadUnusedAssets()
{
    const std::shared_ptr<engine::AsyncOperation> release = engine::Resources::UnloadUnusedAssets();
    while (!release->IsDone()) {
        co_await engine::NextFrame();
    }
}

engine::Routine Main::CoUnloadUnusedAssetsAndStartPlayLevel()
{
    co_await CoUnloadUnusedAssets();
    StartPlayLevel();
}

void Main::StartPlayLevel()
{
    Utilities::LoggerProxy::Log("[Main.StartPlayLevel]");
    ChangeState(GameState::Playing);
}

void Main::StartLevel()
{
    Level* level = CurrentLevel();
    if (!level) {
        return;
    }
    level->StartLevel();
    _systemService->OnLevelStart(true, level->OpaqueTextureEnabled());
    if (_playableManager.IsAlive() && _playableManager->PlayableBehaviourEnabled()) {
        _playableManager->StartLevel();
    }
}

void Main::Update()
{
    if (!_isInitialized) {
        return;
    }
    if (_inputController->NeedsUpdate()) {
        _inputController->ManualUpdate();
    }
    _gameStateMachine->ManualUpdate();
    _soundController->ManualUpdate();
    if (Level* level = CurrentLevel()) {
        level->ManualUpdate(*_gameStateMachine, *_inputController);
    }
}

void Main::FixedUpdate()
{
    if (!_isInitialized) {
        return;
    }
    _gameStateMachine->Step();
    _gameStateMachine->ManualFixedUpdate();
    Level* level = CurrentLevel();
    if (!level) {
        return;
    }
    level->ManualFixedUpdate(*_gameStateMachine, *_inputController, _needsPausedPhysics);
    if (_gameStateMachine->IsEqualsCurrentState(GameState::Playing)) {
        RequestEndOfLevel(*level);
    }
}

void Main::RequestEndOfLevel(Level& level)
{
    if (level.IsCleared()) {
        ChangeState(GameState::Completed);
    } else if (level.IsFailed()) {
        ChangeState(GameState::Failed);
    } else if (level.IsNeededRestart()) {
        LoadGame();
    }
}

void Main::LateUpdate()
{
    if (!_isInitialized || !_inputController->UseRaycast()) {
        return;
    }
    _inputController->ManualLateUpdate();
    if (Level* level = CurrentLevel()) {
        level->ManualLateUpdate(*_gameStateMachine, *_inputController);
    }
}

} // namespace Game

/*
 * Runs the game from start-up to the end of each level. Start wires the services, player record,
 * level table, UI and camera together once, in a fixed order, and ends by asking for the Loading
 * state. Entering that state swaps the level and its environment scene, after which play begins;
 * the fixed update then watches the level and asks for the completed, failed or loading state.
 * Main drives the input, UI and level from its own update methods, which do nothing until start-up
 * is finished. The player record is shared throughout, for level indexes, sound and badges.
 */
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
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/behaviours/Sound/SoundController.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/flow/AbTests.h"
#include "game/flow/CameraController.h"
#include "game/flow/DebugMenuExtend.h"
#include "game/flow/EnvironmentController.h"
#include "game/flow/Level.h"
#include "game/flow/LevelArgs.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayableManager.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/hypercasual/CpiTestKit.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/CharacterSkinSelectManager.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/ReinforcementSelectManager.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIManagerArgs.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/progression/UIUnlockMoneyByRewardWindow.h"
#include "game/progression/UIUnlockWeaponWindow.h"
#include "game/progression/UnlockIncreaseMoneyController.h"
#include "game/progression/UnlockMoneyByRewardController.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"

PENMARROW_REGISTER_COMPONENT(Game::Main);

namespace Game {

namespace {

constexpr const char* DefaultInterstitialGroup = "v51";
constexpr const char* ShortFailIntervalGroup = "v55";

// Falls back to the number for a value the name table does not list, so logging a state change
// works for it too.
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

// Both are defined here, where the headers above complete the types that the unique_ptr members
// have to destroy.
Main::Main() = default;
Main::~Main() = default;

// The system service, test kit, level manager, UI manager, input controller and service locator
// are used without a test from Start on, so they must be set by then. The other references are
// tested before use and may be left empty.
void Main::Fields(engine::FieldVisitor& v)
{
    v.Field("_levelManager", _levelManager);
    v.Field("_uiManager", _uiManager);
    v.Field("_serviceLocator", _serviceLocator);
    v.Field("_defaultMainCamera", _defaultMainCamera);
    v.Field("_cpiTestKit", _cpiTestKit);
    v.Field("_systemService", _systemService);
    v.Field("_inputController", _inputController);
    v.Field("_weaponSelectManager", _weaponSelectManager);
    v.Field("_characterSkinSelectManager", _characterSkinSelectManager);
    v.Field("_reinforcementSelectManager", _reinforcementSelectManager);
    v.Field("_dummyDirectionalLight", _dummyDirectionalLight);
    v.Field("_playableManager", _playableManager);
    v.Field("_blurredSceneRenderer", _blurredSceneRenderer);
    v.Field("_unlockMoneyByRewardController", _unlockMoneyByRewardController);
    v.Field("_unlockIncreaseMoneyController", _unlockIncreaseMoneyController);
}

// A request for the state already current is dropped, so its enter handler does not run a second
// time. Before Start has made the state machine, requests do nothing.
void Main::ChangeState(GameState state)
{
    if (_gameStateMachine && !_gameStateMachine->IsEqualsCurrentState(state)) {
        _gameStateMachine->ChangeState(state);
    }
}

// Freezes the camera while the next level replaces the old one. The first load skips this, because
// SetupCamera has just left the camera frozen.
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

// The manager holds the base type, so the cast gives null for another kind of level as well as for
// none. Callers test the result.
Level* Main::CurrentLevel() const
{
    return _levelManager.IsAlive() ? dynamic_cast<Level*>(_levelManager->CurrentLevel()) : nullptr;
}

void Main::Start() { StartInternal(); }

// The order matters. The test groups choose the level table, the record gives the start index, the
// table configures the engine and UI, and the camera is handed to a UI manager that must already
// be initialized.
void Main::StartInternal()
{
    FindMainScene();
    _gameStateMachine = std::make_unique<GameStateMachine>(GameState::None);
    _abTests = std::make_unique<AbTests>();
    _systemService->ManualStart(*_cpiTestKit, _abTests->CreateEntries());
    // The hub may outlive Main.
    _systemService->OnPrevLevelButton = [self = engine::Ref<Main>(this)] {
        if (self.IsAlive()) {
            self->OnPrevLevelButtonHandler();
        }
    };
    _systemService->OnNextLevelButton = [self = engine::Ref<Main>(this)] {
        if (self.IsAlive()) {
            self->OnNextLevelButtonHandler();
        }
    };
    // The assigned values are read back only after ManualStart has been given the test entries.
    _abTests->FetchAssigned(_systemService->GetAbTestValueList());
    const bool isNewRecord = StartPlayerRecord();
    ChooseInterstitialIntervals();
    _soundController = std::make_unique<SoundController>(*_systemService->SoundManager());
    InitializeLevelTable();
    // Stops here for an empty table because SaveLevelIndexData divides by the level count. The
    // initialized flag stays false, so the update methods remain idle.
    if (_levelManager->LevelList()->Count() == 0) {
        Utilities::LoggerProxy::LogError("[Main.Start] the level table " + _abTests->LevelTableName() +
                                         " lists no level");
        return;
    }
    StartAtInitialLevel();
    ApplyEngineSettings();
    RegisterServices();
    InitializeUIManager();
    _soundController->SetMasterVolume(_levelManager->LevelList()->MasterVolume());
    ApplyInitialMuteAndVibration(isNewRecord);
    if (_playableManager.IsAlive()) {
        _playableManager->Initialize(_levelManager.Get());
    }
    _uiManager->SetSeMuted(_userSaveData->SeMuted);
    // A new record's vibration setting went only to the system service, so the UI learns it here.
    _uiManager->SetVibrationEnabled(_systemService->VibrationEnabled());
    SetupCamera();
    // The handlers must be in place before LoadGame, or entering Loading would start no level.
    SetupStateHandlers();
    if (_blurredSceneRenderer.IsAlive()) {
        _blurredSceneRenderer->Initialize();
    }
    InitializeSelectManagers();
    ShowBadgesFromRecord();
    InitializeRewardControllers();
    RegisterUIFunctionSoundPlayer();
    LoadReward();
    // Subscribed before the first load, since play after a change of environment is started from
    // this event. The token is kept for OnDestroy.
    _sceneUnloadedToken =
        engine::SceneManager::SceneUnloaded().Subscribe(this, [this](engine::Scene* scene) { OnSceneUnloaded(scene); });
    // Set before the load is requested, because the state machine is driven from Update and
    // FixedUpdate, which return early until this is true.
    _isInitialized = true;
    LoadGame();
}

// If several loaded scenes bear the name, the last one is kept. If none does, the main scene stays
// unset and LoadEnvironment applies no environment settings.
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

// Returns true for a record made just now, which later decides whether sound and vibration start
// from the test values or from the player's own.
bool Main::StartPlayerRecord()
{
    SaveDataUtilities::StartupRecord record = SaveDataUtilities::LoadOrCreate(*_systemService);
    _userSaveData = std::move(record.model);
    _abTests->Log();
    return record.isNew;
}

// Seconds for the normal and the fail interval: group v51 gives 60 and 60, v55 gives 30 and 30,
// and any other group gives 30 and 60.
void Main::ChooseInterstitialIntervals()
{
    const std::string& group = _abTests->InterstitialInterval();
    _interstitialInterval = group == DefaultInterstitialGroup ? 60.0f : 30.0f;
    _interstitialIntervalForFail = group == ShortFailIntervalGroup ? 30.0f : 60.0f;
}

// A playable brings its own level table, which overrides the one chosen by the test group.
void Main::InitializeLevelTable()
{
    _levelManager->Initialize(IsPlayable() ? _playableManager->PlayableLevelTableName() : _abTests->LevelTableName());
}

// A playable starts at the first level whatever the record says. Otherwise the saved index goes
// through the table's NormalizeLevelIndex before use.
void Main::StartAtInitialLevel()
{
    const std::int32_t startIndex = IsPlayable() ? 0 : _userSaveData->LevelIndex;
    const std::int32_t index = _levelManager->LevelList()->NormalizeLevelIndex(startIndex);
    Utilities::LoggerProxy::Log("[Main.Start] is editor: False, initial level index: " + std::to_string(index));
    _levelManager->SetLevelIndex(index);
    SaveLevelIndexData(false);
}

bool Main::IsPlayable() const { return _playableManager.IsAlive() && _playableManager->PlayableBehaviourEnabled(); }

void Main::ProcessNextLevel()
{
    // Kept to detect a wrap. Of five levels, 4 to 0 counts as one and 1 to 2 does not; a one-level
    // table goes 0 to 0, which the less-or-equal test also counts.
    const std::int32_t before = _levelManager->CurrentLevelIndex();
    _levelManager->NextLevel(_userSaveData->TotalLevelIndex);
    if (_levelManager->LevelList()->TotalLevelCountAccModeEnabled()) {
        // Raised after NextLevel, which has to see the total of the level just played.
        SaveDataUtilities::SaveData([&] { ++_userSaveData->TotalLevelIndex; });
    }
    SaveLevelIndexData(_levelManager->CurrentLevelIndex() <= before);
}

void Main::ProcessPrevLevel()
{
    _levelManager->PrevLevel();
    _systemService->SaveUserData(*_userSaveData);
    SaveLevelIndexData(false);
}

// Stores the current index and, unless the table accumulates totals, works the total out again
// from completed loops. The level count must not be 0.
void Main::SaveLevelIndexData(bool wrapped)
{
    const std::int32_t count = _levelManager->LevelList()->Count();
    // Integer division gives the finished rounds: a total of 12 over 5 levels is 2.
    const std::int32_t loops = _userSaveData->TotalLevelIndex / count;
    const std::int32_t current = _levelManager->CurrentLevelIndex();
    Utilities::LoggerProxy::Log("[Main.SaveLevelIndexData] levelCount: " + std::to_string(count) +
                                ", loopCount: " + std::to_string(loops) + ", currentLevel: " + std::to_string(current) +
                                ", totalLevel: " + std::to_string(_userSaveData->TotalLevelIndex));
    if (!_levelManager->LevelList()->TotalLevelCountAccModeEnabled()) {
        // A one-level table never shows the wrap in the index, so the caller reports it.
        const bool nextLoop = wrapped || (current == 0 && _userSaveData->LevelIndex > 0);
        // With 5 levels, a total of 9 and a step from index 4 to 0, loops is 1 and the new total
        // is 0 + 5 * 2 = 10. A step from 2 to 3 at total 7 gives 3 + 5 * 1 = 8.
        _userSaveData->TotalLevelIndex = current + count * (nextLoop ? loops + 1 : loops);
    }
    // Written after the wrap test above, which compares against the old value.
    _userSaveData->LevelIndex = current;
    _userSaveData->Log();
    _systemService->SaveUserData(*_userSaveData);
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

// Clears old entries, then registers plain pointers to objects Main holds. The state machine,
// sound controller and record must exist by now, and replacing one later would leave a dangling
// entry until it is registered again.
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

// Everything but the playable flag comes from the level table, so the table must be loaded first.
// The window templates are loaded here and passed in one bundle.
void Main::InitializeUIManager()
{
    const LevelListScriptableObject& table = *_levelManager->LevelList();
    UIManagerArgs args;
    args.PlayableBehaviourEnabled = IsPlayable();
    args.BattleUIBehaviour = table.BattleUIBehaviour();
    args.ResultUIBehaviour = table.ResultUIBehaviour();
    args.SeFunctionEnabled = table.GameSettingsBehaviour().SeFunctionEnabled;
    args.VibrationFunctionEnabled = table.GameSettingsBehaviour().VibrationFunctionEnabled;
    args.MoneyFunctionEnabled = table.MoneyFunctionEnabled();
    // The reinforcement table is optional, so its presence is tested before its switch is read.
    args.ReinforcementFunctionEnabled =
        table.ReinforcementDataScriptableObject() && table.ReinforcementDataScriptableObject()->ReinforcementFunctionEnabled();
    args.ToolContainerPrefab = table.LoadUIToolContainerPrefab();
    args.CharacterSkinSelectWindowPrefab = table.LoadUICharacterSkinSelectWindowsPrefab();
    args.WeaponSelectWindowPrefab = table.LoadUIWeaponSelectWindowPrefab();
    args.UnlockCharacterSkinWindowPrefab = table.LoadUIUnlockCharacterSkinWindowPrefab();
    args.UnlockIncreaseMoneyWindowPrefab = table.LoadUIUnlockIncreaseMoneyWindowPrefab();
    args.ReinforcementSelectWindowPrefab = table.LoadUIReinforcementSelectWindowPrefab();
    args.UIBehaviourScriptableObject = table.UIBehaviourScriptableObject();
    _uiManager->Initialize(args);
}

void Main::InitializeSelectManagers()
{
    const LevelListScriptableObject& table = *_levelManager->LevelList();
    const std::shared_ptr<UnlockResourceScriptableObject>& economy = table.UnlockResourceScriptableObject();
    // Without an economy table none of the three managers is initialized, the reinforcement one
    // included.
    if (!economy) {
        Utilities::LoggerProxy::LogError("[Main.Start] the level table has no unlock resource table");
        return;
    }
    const SaveDataModel& record = *_userSaveData;
    // The total index counts from 0, so a player on total index 0 is given a count of 1.
    const std::int32_t clearedLevelCount = record.TotalLevelIndex + 1;
    if (_weaponSelectManager.IsAlive()) {
        // This list ends with the block, so its address is good only during the Initialize call.
        const auto purchasable = economy->GetPurchasableWeaponIds(record.TotalLevelIndex, &record.UnlockedWeaponIds);
        _weaponSelectManager->Initialize(_uiManager.Get(), _blurredSceneRenderer.Get(), table.WeaponDataScriptableObject(),
                                         economy, record.CurrentWeaponId, record.UnlockedWeaponIds,
                                         economy->GetRewardableWeaponIds(), table.MoneyFunctionEnabled(), &purchasable,
                                         clearedLevelCount);
    }
    if (_characterSkinSelectManager.IsAlive()) {
        const auto purchasable =
            economy->GetPurchasableCharacterSkinIds(record.TotalLevelIndex, &record.OwnedSkinDataList);
        _characterSkinSelectManager->Initialize(
            _uiManager.Get(), _blurredSceneRenderer.Get(), table.CharacterSkinScriptableObject(), economy,
            record.CurrentSkinId, record.OwnedSkinDataList, economy->GetRewardableCharacterSkinIds(),
            economy->UnlockCharacterSkinByRewardEnabled(), table.MoneyFunctionEnabled(), &purchasable, clearedLevelCount);
    }
    if (_reinforcementSelectManager.IsAlive()) {
        // The window comes from the UI manager, which is why that one is initialized earlier in
        // Start.
        _reinforcementSelectManager->Initialize(_uiManager.Get(), table.ReinforcementDataScriptableObject(),
                                                _uiManager->ReinforcementSelectWindow(), _blurredSceneRenderer.Get());
    }
}

// Shows the badges as the last session left them. The flags are cleared in the record when the
// player opens the matching select window.
void Main::ShowBadgesFromRecord()
{
    if (_userSaveData->HasNewPurchasableWeaponBadge) {
        _uiManager->ShowWeaponResourceNotificationBadge();
    } else {
        _uiManager->HideWeaponResourceNotificationBadge();
    }
    if (_userSaveData->HasNewPurchasableSkinBadge) {
        _uiManager->ShowCharacterSkinResourceNotificationBadge();
    } else {
        _uiManager->HideCharacterSkinResourceNotificationBadge();
    }
}

// Both controllers are optional; one that is not set is passed over here and again in Update.
void Main::InitializeRewardControllers()
{
    const std::shared_ptr<UnlockResourceScriptableObject>& economy =
        _levelManager->LevelList()->UnlockResourceScriptableObject();
    if (_unlockMoneyByRewardController.IsAlive()) {
        _unlockMoneyByRewardController->Initialize(_uiManager.Get(), economy);
    }
    if (_unlockIncreaseMoneyController.IsAlive()) {
        _unlockIncreaseMoneyController->Initialize(_uiManager.Get(), economy);
    }
}

// Needs both the switch and a template in the table. The player is registered under a fixed name,
// and the sound controller must exist already.
void Main::RegisterUIFunctionSoundPlayer()
{
    const LevelListScriptableObject& table = *_levelManager->LevelList();
    if (!table.UIFunctionSoundPlayerEnabled() || !table.UIFunctionSoundPlayerPrefab()) {
        return;
    }
    SoundPlayer* player = engine::Instantiate(*table.UIFunctionSoundPlayerPrefab());
    player->Initialize();
    _soundController->RegisterSoundPlayer(SoundUtilities::UI_FUNCTION_SOUND_NAME, player, false);
}

// A new record takes its settings from the test groups, an existing one keeps the player's choice.
// Needs the UI manager and the sound controller, which SetMuted calls.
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
    // Comes last so that a function the table switches off overrides both the test value and the
    // player's choice.
    if (!settings.SeFunctionEnabled) {
        SetMuted(true);
    }
    if (!settings.VibrationFunctionEnabled) {
        SetVibrationEnabled(false);
    }
}

// Record, UI and sound controller are changed together here, so the button, the saved value and
// what is heard agree.
void Main::SetMuted(bool muted)
{
    SaveDataUtilities::SaveData([&] { _userSaveData->SeMuted = muted; });
    _uiManager->SetSeMuted(muted);
    _soundController->SetMuted(muted);
}

// Vibration is kept by the system service, not in the player record as the mute flag is.
void Main::SetVibrationEnabled(bool enabled)
{
    SaveDataUtilities::SaveData([&] { _systemService->SetEnableVibration(enabled); });
    _uiManager->SetVibrationEnabled(enabled);
}

void Main::LoadReward()
{
    const bool needsLoadReward = _levelManager->LevelList()->NeedsLoadReward();
    engine::Log::Write(engine::LogType::Log, std::string("[Main.LoadReward] NeedsLoadReward: ") + (needsLoadReward ? "True" : "False"));
    if (needsLoadReward) {
        _systemService->LoadRewarded(false);
    }
}

// Either keeps the scene's default camera or replaces it by a fight camera under Main. That camera
// belongs to Main rather than to a level, so it stays when levels are swapped.
void Main::SetupCamera()
{
    const LevelListScriptableObject& table = *_levelManager->LevelList();
    if (!table.CameraControllerInRootEnabled()) {
        // An empty reference makes LoadGame skip its freeze, since there is no shared fight
        // camera.
        _cameraControllerEntity = {};
        if (_defaultMainCamera.IsAlive()) {
            _defaultMainCamera->SetEnabled(true);
        }
        return;
    }
    // The default camera goes before the fight camera is made, so that the two do not both stay in
    // the scene.
    if (_defaultMainCamera.IsAlive()) {
        engine::Destroy(_defaultMainCamera->GetGameObject());
    }
    const std::shared_ptr<engine::Template> prefab = table.LoadCameraControllerPrefab();
    if (!prefab) {
        Utilities::LoggerProxy::LogError("[Main.Start] no fight camera template");
        return;
    }
    engine::GameObject* camera = engine::Instantiate(*prefab, GetTransform());
    // Resets the local placement, so the camera starts exactly at Main's transform whatever the
    // template holds.
    camera->GetTransform()->SetLocalPosition({});
    camera->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
    camera->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    _cameraControllerEntity = camera->GetComponent<CameraController>();
    if (!_cameraControllerEntity.IsAlive()) {
        Utilities::LoggerProxy::LogError("[Main.Start] the fight camera template has no camera controller");
        return;
    }
    _cameraControllerEntity->SetOriginalCameraActive(true);
    // Frozen from the start; the first LoadGame relies on this and does not freeze it again.
    _cameraControllerEntity->SetCameraFreeze(true);
    _uiManager->SetCamera(_cameraControllerEntity->CameraEntity());
}

void Main::SetupStateHandlers()
{
    _gameStateMachine->OnBeforeChangeState.Subscribe([](GameState current, GameState next) {
        Utilities::LoggerProxy::Log("[Main] on before change state - current state: " + NameOf(current) +
                                    ", next state: " + NameOf(next));
    });
    // Name and handler are captured by value because the inner lambda outlives this call. The
    // state machine belongs to Main, so the captured pointer is valid as long as the subscription
    // is.
    const auto onEnter = [this](GameState state, const char* name, auto handler) {
        _gameStateMachine->GetState(state)->OnEnter.Subscribe([this, name, handler] {
            Utilities::LoggerProxy::Log(std::string("[Main] change state - on enter: ") + name + " state");
            (this->*handler)();
        });
    };
    onEnter(GameState::Loading, "loading", &Main::StartLoadingLevel);
    onEnter(GameState::Playing, "playing", &Main::StartLevel);
    onEnter(GameState::Completed, "completed", &Main::StartCompletedLevelSequence);
    onEnter(GameState::Failed, "failed", &Main::StartFailedLevelSequence);
}

// The load waits over several frames, so the enter handler only starts it as a routine and
// returns.
void Main::StartLoadingLevel() { engine::StartRoutine(*this, LoadLevel()); }

// The event belongs to the scene manager and its callback holds a pointer to this object, so it
// has to be removed before Main is gone.
void Main::OnDestroy() { engine::SceneManager::SceneUnloaded().Unsubscribe(_sceneUnloadedToken); }

engine::Routine Main::LoadLevel()
{
    const Level* previousLevel = CurrentLevel();
    // Copied as a string before the manager replaces the level; the old level must not be read
    // after that call.
    const std::string previousEnvironmentName = previousLevel ? previousLevel->EnvironmentSceneName() : std::string();
    _levelManager->LoadLevel(_userSaveData->TotalLevelIndex);
    Level* level = CurrentLevel();
    // Without a level the routine ends here and the game stays in the Loading state.
    if (!level) {
        Utilities::LoggerProxy::LogError("[Main.LoadLevel] no level at index " +
                                         std::to_string(_levelManager->CurrentLevelIndex()) + " of the level table");
        co_return;
    }
    // Kept in a member because StartPlayLevel needs the same arguments later, after this routine
    // has waited or ended.
    _currentLevelArgs = std::make_unique<LevelArgs>(BuildLevelArgs());
    level->Initialize(*_currentLevelArgs);
    _systemService->SetShadowDistanceOverride(level->ShadowDistance());
    const std::string environmentName = level->EnvironmentSceneName();
    Utilities::LoggerProxy::Log("[Main.LoadLevel] level name: " + level->GetGameObject()->Name() +
                                ", environment name: " + environmentName);
    // The same environment is kept loaded rather than reloaded. Two empty names match as well, so
    // a first level without an environment also goes straight on to play.
    if (previousEnvironmentName == environmentName) {
        co_await CoUnloadUnusedAssetsAndStartPlayLevel();
        co_return;
    }
    co_await LoadEnvironment(previousEnvironmentName, environmentName);
}

// The names are references to strings in LoadLevel's frame, which lives on while it awaits this
// routine. Started by itself with temporaries, this routine would read dead strings after its
// first wait.
engine::Routine Main::LoadEnvironment(const std::string& previousEnvironmentName, const std::string& environmentName)
{
    if (environmentName.empty()) {
        // No environment after a named one: the bare main scene's light again.
        if (_dummyDirectionalLight.IsAlive()) {
            _dummyDirectionalLight->SetActive(true);
        }
        // The stored information describes the scene that is about to be unloaded, so it is
        // dropped first.
        _currentEnvironmentInfo.reset();
        co_await CoFinishLoadingEnvironment(previousEnvironmentName);
        co_return;
    }
    // Added beside the main scene, with a 3D physics world of its own. The scene is looked up a
    // frame after this request, not at once.
    engine::SceneManager::LoadScene(environmentName, {engine::LoadSceneMode::Additive, engine::LocalPhysicsMode::Physics3D});
    co_await engine::NextFrame();
    if (_dummyDirectionalLight.IsAlive()) {
        _dummyDirectionalLight->SetActive(false);
    }
    engine::Scene* scene = engine::SceneManager::GetSceneByName(environmentName);
    if (scene) {
        BuildCurrentEnvironmentInfo(*scene);
    }
    // A scene without a controller leaves the previous environment's information in place.
    // Comparing its scene with the new one keeps that old entry from being taken for the new
    // environment.
    const bool hasController = _currentEnvironmentInfo && _currentEnvironmentInfo->EnvironmentScene.Get() == scene &&
                               scene != nullptr && _currentEnvironmentInfo->EnvironmentController.IsAlive();
    if (!hasController) {
        // Play goes on under the main scene's lighting.
        Utilities::LoggerProxy::LogError("[Main.LoadLevel] environment controller not found in scene: " +
                                         environmentName);
    } else if (_mainScene.IsAlive()) {
        Utilities::LoggerProxy::Log("[Main.LoadLevel] environment name: " + _currentEnvironmentInfo->EnvironmentName +
                                    ", environment controller: " +
                                    _currentEnvironmentInfo->EnvironmentController->GetGameObject()->Name());
        EnvironmentController::ApplyEnvironments(*scene, *_mainScene,
                                                 _levelManager->LevelList()->EnvironmentsActiveSceneEnambled());
    }
    // The old environment is removed only after the new one is in, so the swap leaves no gap
    // between them.
    co_await CoFinishLoadingEnvironment(previousEnvironmentName);
}

// Play starts when the previous scene is gone, or at once when there was none.
engine::Routine Main::CoFinishLoadingEnvironment(const std::string& previousEnvironmentName)
{
    // Once an unload has begun, OnSceneUnloaded starts play, and starting it here too would do it
    // twice. If no unload could be started, no event would follow, so play starts below instead.
    if (!previousEnvironmentName.empty() && engine::SceneManager::UnloadSceneAsync(previousEnvironmentName)) {
        co_return;
    }
    co_await CoUnloadUnusedAssetsAndStartPlayLevel();
}

// The second way into play. Here the level starts first and unused assets are released while it
// runs; the other way waits for the release before starting.
void Main::OnSceneUnloaded(engine::Scene* scene)
{
    Utilities::LoggerProxy::Log("[Main.OnSceneUnloaded] scene unloaded: " + scene->Name());
    StartPlayLevel();
    engine::StartRoutine(*this, CoUnloadUnusedAssets());
}

// Looks only at root objects and takes the first controller found. If there is none, the existing
// information is left unchanged.
void Main::BuildCurrentEnvironmentInfo(engine::Scene& scene)
{
    Utilities::LoggerProxy::Log("[Main.BuildCurrentEnvironmentInfo] scene: " + scene.Name());
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (auto* controller = root->GetComponent<EnvironmentController>()) {
            _currentEnvironmentInfo = std::make_unique<EnvironmentInfo>(scene.Name(), &scene, controller);
            break;
        }
    }
    Utilities::LoggerProxy::Log("[Main.BuildCurrentEnvironmentInfo] current environment info: " +
                                (_currentEnvironmentInfo ? _currentEnvironmentInfo->EnvironmentName : "null"));
}

// Checks once per frame, so the release can spread over frames without blocking the game.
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

// Reached from the unload event or from the asset routine. StartFight runs before the state change
// because entering Playing calls StartLevel, which expects a prepared fight. The input's event
// camera is renewed for each level and is null if the level has none.
void Main::StartPlayLevel()
{
    Utilities::LoggerProxy::Log("[Main.StartPlayLevel]");
    if (Level* level = CurrentLevel(); level && _currentLevelArgs) {
        level->StartFight(*_currentLevelArgs);
        const CameraController* camera = level->CameraController();
        _inputController->SetEventCamera(camera ? camera->CameraEntity() : nullptr);
    }
    ChangeState(GameState::Playing);
}

// Runs on entering Playing. Hides unlock and reward windows that may still be open from the
// previous result; each getter can give null, so each is tested.
void Main::StartLevel()
{
    if (auto* window = _uiManager->UnlockWeaponWindow()) {
        window->Hide();
    }
    if (auto* window = _uiManager->UnlockCharacterSkinWindow()) {
        window->Hide();
    }
    if (auto* window = _uiManager->RewardMoneyWindow()) {
        window->Hide();
    }
    if (auto* window = _uiManager->UnlockIncreaseMoneyWindow()) {
        window->Hide();
    }
    Level* level = CurrentLevel();
    if (!level) {
        return;
    }
    level->StartLevel();
    _systemService->OnLevelStart(true, level->OpaqueTextureEnabled());
    if (IsPlayable()) {
        _playableManager->StartLevel();
    }
}

void Main::Update()
{
    if (!_isInitialized) {
        return;
    }
    // Input comes first, so the state machine, UI and level below all work with this frame's
    // input.
    if (_inputController->NeedsUpdate()) {
        _inputController->ManualUpdate();
    }
    _gameStateMachine->ManualUpdate();
    _uiManager->ManualUpdate(_systemService->RewardedReady());
    if (_unlockMoneyByRewardController.IsAlive()) {
        _unlockMoneyByRewardController->ManualUpdate();
    }
    if (_unlockIncreaseMoneyController.IsAlive()) {
        _unlockIncreaseMoneyController->ManualUpdate();
    }
    _soundController->ManualUpdate();
    // The click is read after the UI manager's update. The setting changes before the click sound
    // is requested, so the sound is subject to the new setting.
    if (_uiManager->IsClickedSeMutedToggleButton()) {
        SetMuted(!_userSaveData->SeMuted);
        SoundUtilities::PlayFunctionSe();
    }
    if (_uiManager->IsClickedVibrationEnabledToggleButton()) {
        SetVibrationEnabled(!_systemService->VibrationEnabled());
        SoundUtilities::PlayFunctionSe();
    }
    if (Level* level = CurrentLevel()) {
        level->ManualUpdate(*_gameStateMachine, *_inputController);
    }
    // Handed over each frame, so a debug menu that appears after start-up gets the UI manager too.
    // Another kind of menu fails the cast and is left alone.
    if (auto* debugMenu = dynamic_cast<DebugMenuExtend*>(_systemService->DebugMenu())) {
        debugMenu->SetUIManager(_uiManager.Get());
    }
}

void Main::FixedUpdate()
{
    if (!_isInitialized) {
        return;
    }
    _gameStateMachine->Step();
    _gameStateMachine->ManualFixedUpdate();
    // Looked up after the state machine has stepped, since entering Loading can replace the level.
    Level* level = CurrentLevel();
    if (!level) {
        return;
    }
    level->ManualFixedUpdate(*_gameStateMachine, *_inputController, _needsPausedPhysics);
    // Checked after the level's own step and only while playing, so a level that has already ended
    // does not ask again.
    if (_gameStateMachine->IsEqualsCurrentState(GameState::Playing)) {
        RequestEndOfLevel(*level);
    }
}

// The order sets the priority: a level both cleared and failed in the same step counts as
// completed. A restart loads again without moving the level index.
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

// Input and level get a late update only while the input controller uses raycasts, the input first
// so that the level sees its result.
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

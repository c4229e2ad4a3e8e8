#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/flow/EnvironmentInfo.h"
#include "game/flow/GameSettingsBehaviour.h"
#include "game/flow/MainGameState.h"
#include "game/utilities/StateMachine.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Scene;
} // namespace engine

namespace Vornik::HyperCasual {
class CpiTestKit;
class SystemService;
} // namespace Vornik::HyperCasual

namespace Utilities {
class ServiceLocator;
}

namespace BlurredSceneEffect {
class BlurredSceneRenderer;
}

namespace Game {

class AbTests;
class CameraController;
class CharacterSkinSelectManager;
class InputController;
class Level;
class LevelArgs;
class LevelListScriptableObject;
class LevelManager;
class PlayableManager;
class ReinforcementSelectManager;
class SaveDataModel;
class SoundController;
class UIManager;
class UnlockIncreaseMoneyController;
class UnlockMoneyByRewardController;
class UnlockResourceScriptableObject;
class WeaponSelectManager;

// The root of the game: starts everything once, owns the game state machine and steps
// what lies below it each frame and each physics step.
class Main : public engine::Behaviour {
public:
    using GameState = MainGameState;
    using GameSettingsBehaviour = Game::GameSettingsBehaviour;
    using EnvironmentInfo = Game::EnvironmentInfo;
    using GameStateMachine = Utilities::StateMachine<GameState>;

    static constexpr const char* MAIN_SCENE_NAME = "MainScene";

    Main();
    ~Main() override;

    // A request for the current state is ignored; the request is entered at the next
    // physics step, and a later one before it replaces it.
    void ChangeState(GameState state);
    void LoadGame();

    // Advances the level position (wrapping at the table's end) and saves it.
    void ProcessNextLevel();
    void ProcessPrevLevel();
    void ProcessCurrentLevel() { SaveLevelIndexData(false); }

    // The debug menu's level buttons; ignored while a selection window is open, after the
    // result or during another jump.
    void OnNextLevelButtonHandler();
    void OnPrevLevelButtonHandler();

    GameState CurrentState() const;
    Level* CurrentLevel() const;
    // A new record for the next level, its shared records made anew from the table.
    LevelArgs BuildLevelArgs() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void StartInternal();
    void FindMainScene();
    // True for a record made new.
    bool StartPlayerRecord();
    void ChooseInterstitialIntervals();
    void InitializeLevelTable();
    void StartAtInitialLevel();
    bool IsPlayable() const;
    void ApplyEngineSettings() const;
    // Recomputes the record's total from the table position unless the table accumulates;
    // wrapped: the caller has just moved from the last level to the first.
    void SaveLevelIndexData(bool wrapped);
    void RegisterServices();
    void ApplyInitialMuteAndVibration(bool isNewRecord);
    void SetupCamera();
    void SetupStateHandlers();
    void InitializeUIManager();
    void InitializeSelectManagers();
    void ShowBadgesFromRecord();
    void InitializeRewardControllers();
    void RegisterUIFunctionSoundPlayer();
    void SetMuted(bool muted);
    void SetVibrationEnabled(bool enabled);
    void LoadReward();
    void StartLoadingLevel();
    engine::Routine LoadLevel();
    engine::Routine CoUnloadUnusedAssets();
    engine::Routine CoUnloadUnusedAssetsAndStartPlayLevel();
    engine::Routine LoadEnvironment(const std::string& previousEnvironmentName, const std::string& environmentName);
    engine::Routine CoFinishLoadingEnvironment(const std::string& previousEnvironmentName);
    void StartPlayLevel();
    void OnSceneUnloaded(engine::Scene* scene);
    void BuildCurrentEnvironmentInfo(engine::Scene& scene);
    void StartLevel();
    void RequestEndOfLevel(Level& level);

    // Level end (defined in MainLevelEnd.cpp).
    const LevelListScriptableObject& Table() const;
    // None when the table has no economy table; every economy switch then reads as off.
    const UnlockResourceScriptableObject* Economy() const;
    void StartCompletedLevelSequence();
    void StartFailedLevelSequence();
    engine::Routine CompletedLevelSequence();
    engine::Routine FailedLevelSequence();
    engine::Routine CoBeginLevelCompleteAnimation(bool showUi, float noUiWait, bool isPerfect);
    engine::Routine CoBeginResultPerfectCoinAnimation();
    bool IsRewardReceived() const;
    void ShowInstallAppCanvasWhenDue();
    engine::Routine CoTryUnlockWindows(std::function<void()> onWindowOpened);
    engine::Routine CoTryUnlockWeapon(std::function<void()> onWindowOpened);
    engine::Routine CoTryUnlockSkin(std::function<void()> onWindowOpened);
    engine::Routine CoTryUnlockMoney(std::function<void()> onWindowOpened);
    engine::Routine CoTryIncreaseMoney(std::function<void()> onWindowOpened);
    // Blurs the level's view, pauses its physics, shows the window over the blur and waits
    // for its close condition; a missing window counts as closed.
    engine::Routine CoShowPostLevelWindow(std::function<void(engine::RenderTexture*)> show,
                                          std::function<bool()> isClosed);
    bool CanJumpLevel() const;
    engine::Routine OnNextLevelButtonHandlerInternal();
    engine::Routine OnPrevLevelButtonHandlerInternal();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<Utilities::ServiceLocator> _serviceLocator;
    engine::Ref<engine::Camera> _defaultMainCamera;
    engine::Ref<Vornik::HyperCasual::CpiTestKit> _cpiTestKit;
    engine::Ref<Vornik::HyperCasual::SystemService> _systemService;
    engine::Ref<InputController> _inputController;
    engine::Ref<WeaponSelectManager> _weaponSelectManager;
    engine::Ref<CharacterSkinSelectManager> _characterSkinSelectManager;
    engine::Ref<ReinforcementSelectManager> _reinforcementSelectManager;
    engine::Ref<engine::GameObject> _dummyDirectionalLight;
    engine::Ref<PlayableManager> _playableManager;
    engine::Ref<BlurredSceneEffect::BlurredSceneRenderer> _blurredSceneRenderer;
    engine::Ref<UnlockMoneyByRewardController> _unlockMoneyByRewardController;
    engine::Ref<UnlockIncreaseMoneyController> _unlockIncreaseMoneyController;

    bool _isInitialized = false;
    std::unique_ptr<GameStateMachine> _gameStateMachine;
    std::unique_ptr<SaveDataModel> _userSaveData;
    std::unique_ptr<SoundController> _soundController;
    std::unique_ptr<AbTests> _abTests;
    engine::Ref<engine::Scene> _mainScene;
    engine::Ref<CameraController> _cameraControllerEntity;
    std::unique_ptr<EnvironmentInfo> _currentEnvironmentInfo;
    bool _isFirstLoad = true;

    float _interstitialInterval = 60.0f;
    float _interstitialIntervalForFail = 60.0f;
    bool _needsPausedPhysics = false;
    bool _isDebuggingLevels = false;
    std::unique_ptr<LevelArgs> _currentLevelArgs;
    std::uint64_t _sceneUnloadedToken = 0;
};

} // namespace Game

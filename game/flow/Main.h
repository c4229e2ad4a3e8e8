#pragma once

#include <cstdint>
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
class Scene;
} // namespace engine

namespace Vornik::HyperCasual {
class CpiTestKit;
class SystemService;
} // namespace Vornik::HyperCasual

namespace Utilities {
class ServiceLocator;
}

namespace Game {

class AbTests;
class CameraController;
class CharacterSkinSelectManager;
class InputController;
class Level;
class LevelArgs;
class LevelManager;
class PlayableManager;
class ReinforcementSelectManager;
class SaveDataModel;
class SoundController;
class UIManager;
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
    void ProcessCurrentLevel() { SaveLevelIndexData(false); }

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
    std::unique_ptr<LevelArgs> _currentLevelArgs;
    std::uint64_t _sceneUnloadedToken = 0;
};

} // namespace Game

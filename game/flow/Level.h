/*
 * Holds the state of one level and answers questions about it, mostly from flags and lists rather
 * than by asking the scene. StartLevel raises a flag, the fight's outcome sits in two result
 * flags, and IsConfirmResult and EnabledCheckLevelStatus are worked out from those on each call.
 * The treasure box queries likewise follow the box list. Scene objects are held through
 * engine::Ref and data assets through shared pointers. The flags that a derived level may need to
 * set are protected, while the participants, managers and select windows stay private.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/fighters/AttackSettingsData.h"
#include "game/fighters/ParticipantControllerSpawnerArgs.h"
#include "game/flow/DurabilitySettingsData.h"
#include "game/flow/LevelArgs.h"
#include "game/flow/LevelBase.h"

namespace engine {
class Camera;
class Transform;
}

namespace Vornik::HyperCasual {
class SystemService;
}

namespace Game {

// Forward declarations are enough for these, because the header uses them only behind pointers,
// references, engine::Ref and shared pointers. Types held by value, such as the spawner arguments
// and the attack settings, need their full headers above.
class AIControllerBehaviourScriptableObject;
class CameraController;
class CharacterArgs;
class CharacterBase;
class CharacterSkinScriptableObject;
class CharacterSkinSelectManager;
class CoinSpawner;
class DestructibleVoxelRagdollArgs;
class EnemyAIController;
class GimmickBase;
class GimmickManager;
class GimmickTreasureBox;
class GlobalHitStopperObj;
class LevelListScriptableObject;
class ParticipantController;
class ParticipantControllerArgs;
class PhysicsRoot;
class PlayableManager;
class PlayerController;
class ReinforcementDataScriptableObject;
class ReinforcementSelectManager;
class ResourceSelectManagerBase;
class SaveDataModel;
class SoundController;
class StageController;
class UnlockResourceScriptableObject;
class WeaponDataScriptableObject;
class WeaponSelectManager;

// The run-time level: one fight on one stage. It spawns the participants, advances the
// physics world itself, steps gimmicks and fighters, decides the result, pays the fight's
// money and opens the selection windows of the tool bar. Main drives it through the virtual
// operations, so that a level can be stood in for.
class Level : public LevelBase {
public:
    // What SpawnParticipants is given, built by Initialize.
    struct SpawnParticipantArgs {
        // The Game:: prefix is needed: the member has the same name as its type, and inside the
        // struct that name then means the member.
        Game::ParticipantControllerSpawnerArgs ParticipantControllerSpawnerArgs;
        // Copying the struct copies this pointer and not the record, so a write through one copy
        // is seen by every other holder. The two settings lists below are held by value and are
        // duplicated instead.
        std::shared_ptr<Game::ParticipantControllerArgs> ParticipantControllerArgs;
        std::shared_ptr<Game::CharacterArgs> CharacterArgs;
        std::shared_ptr<Game::CharacterSkinScriptableObject> CharacterSkinScriptableObject;
        std::shared_ptr<Game::DestructibleVoxelRagdollArgs> DestructibleVoxelRagdollArgs;
        std::shared_ptr<AIControllerBehaviourScriptableObject> EnemyAIControllerBehaviourScriptableObject;
        std::vector<AttackSettingsData> AttackSettingsDataList;
        std::vector<DurabilitySettingsData> DurabilitySettingsDataList;
        std::int32_t PlayerLifeLevel = 0;
        std::int32_t PlayerPowerLevel = 0;
        std::string PlayerInitialSkinId;
        std::string PlayerInitialMainWeaponId;
        std::int32_t EnemyLevel = 0;
    };

    using LevelBase::ManualFixedUpdate;

    Level();
    ~Level() override;

    virtual void Initialize(const LevelArgs& levelArgs);
    virtual void StartFight(const LevelArgs& levelArgs);
    // Raises the flag and does nothing else, so a second call changes nothing.
    void StartLevel() override { _isStartedLevel = true; }
    void ManualUpdate(GameStateMachine& gameStateMachine, InputController& inputController) override;
    // One physics step of the level; needsPausedPhysics is on while a post-level window is open.
    virtual void ManualFixedUpdate(GameStateMachine& gameStateMachine, InputController& inputController,
                                   bool needsPausedPhysics);
    void ManualLateUpdate(GameStateMachine& gameStateMachine, InputController& inputController) override;

    bool IsCleared() const override { return _isCleared; }
    bool IsFailed() const override { return _isFailed; }
    // Constant here: a caller that polls for a restart gets one only from a derived level that
    // overrides this.
    bool IsNeededRestart() const override { return false; }
    // Independent of the result flags. A true value alone does not mean that the fight is decided.
    virtual bool IsPerfect() const { return _isPerfect; }
    // True as soon as either result flag is up, and false while both are down.
    virtual bool IsConfirmResult() const { return _isCleared || _isFailed; }
    // Goes through the virtual IsConfirmResult, so a derived level that overrides that one changes
    // this answer too and the two stay opposite.
    bool EnabledCheckLevelStatus() const { return !IsConfirmResult(); }
    // The environment scene the stage needs; none without a stage.
    virtual std::string EnvironmentSceneName() const;
    // Hands out a plain pointer without ownership. The return type needs its Game:: prefix because
    // the method's own name hides the class inside Level.
    virtual Game::CameraController* CameraController() const { return _cameraController.Get(); }
    virtual bool OpaqueTextureEnabled() const { return _opaqueTextureEnabled; }
    virtual float ShadowDistance() const { return _shadowDistance; }

    virtual bool HasTreasureBox() const { return !_treasureBoxes.empty(); }
    // Narrows the list's unsigned size to the signed 32-bit count used by OpenedTreasureBoxCount,
    // so the two can be compared directly.
    std::int32_t TreasureBoxCount() const { return static_cast<std::int32_t>(_treasureBoxes.size()); }
    std::int32_t OpenedTreasureBoxCount() const;
    bool IsAllTreasureBoxesOpened() const;
    // Derived on each call from the opened count, so there is no second flag to keep in step with
    // the boxes.
    bool IsSomeTreasureBoxOpened() const { return OpenedTreasureBoxCount() > 0; }
    // A stored flag, not derived from the box list, so it can differ from IsSomeTreasureBoxOpened,
    // which does not ask who opened the box.
    virtual bool IsPlayerOpenedTreasureBox() const { return _isPlayerOpenedTreasureBox; }

    void RegisterGimmick(GimmickBase& gimmick);
    // The breaking hit came from the player's fighter.
    bool IsPlayerBrokeGimmick(const GimmickBase& gimmick) const;
    void ConfirmResult();

    void DebugSwitchPlayerSkin(const std::string& skinId);
    void DebugSwitchPlayerNextSkin();
    void DebugSwitchPlayerPrevSkin();

    // The fight's money and coins.
    void OnEnemyCharacterDied(CharacterBase* character);
    engine::Routine CoGetMoneyFromEnemyDeath(CharacterBase* character);
    engine::Routine CoGetMoneyByTreasureBox(GimmickTreasureBox* treasureBox);
    virtual engine::Routine SpawnCoinWhenPerfect();
    // The prefab and position come by value, so the call has its own copies, and its copy of the
    // shared pointer keeps the prefab alive while it lasts. The chase target is a plain pointer
    // and has no such protection.
    engine::Routine SpawnCoin(std::shared_ptr<CoinSpawner> coinSpawnerPrefab, std::int32_t addMoney,
                              engine::Vector3 position, std::int32_t moneyAmount, engine::Transform* chaseTarget,
                              bool isPlayer);
    // Coin values arrive here in 64 bits, while SpawnCoin takes 32-bit amounts. Feeding a total
    // back into SpawnCoin would narrow it.
    void OnCoinReachedHandler(std::int64_t addValue, std::int64_t deltaValue, bool isFirstCoin, bool isPlayer);
    void OnAllCoinsReachedHandler(std::int64_t totalCoins);

    // The tool bar's selection windows.
    engine::Routine CoOpenWeaponSelectWindow();
    engine::Routine CoOpenCharacterSelectWindow();
    engine::Routine CoOpenReinforcementSelectWindow();
    void CloseWeaponSelectWindowAndUnlockResourceWindow();
    void CloseCharacterSkinSelectWindowAndCloseUnlockResourceWindow();
    void CloseReinforcementSelectWindowAndCloseUnlockResourceWindow();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

    // From here to _isPerfect the flags are protected, so a derived level can set them and leave
    // the public queries as they are.
    bool _opaqueTextureEnabled = false;
    // ShadowDistance returns this unchanged, so 64 is the answer until something assigns another
    // value.
    float _shadowDistance = 64.0f;
    bool _isStartedLevel = false;
    bool _isStartedFight = false;
    // Nothing in the type keeps this and _isCleared from both being true. Code that sets one has
    // to keep them exclusive if callers rely on that.
    bool _isFailed = false;
    bool _isCleared = false;
    bool _isPerfect = false;

private:
    using CharacterArgsPair =
        std::pair<std::shared_ptr<Game::CharacterArgs>, std::shared_ptr<Game::DestructibleVoxelRagdollArgs>>;

    // The rest of StartFight, after the sneak-peek check and any explanation.
    void BeginFight();
    void RegisterLevelServices();
    void SetUpCamera(const LevelArgs& levelArgs);
    void HandStageToParticipants(const LevelArgs& levelArgs);
    void SpawnParticipants(const SpawnParticipantArgs& args);
    // Const on the level, so the two records come back as a pair instead of being stored in it.
    // The participant is passed by non-const reference and may itself be changed.
    CharacterArgsPair InitializeIndividualParticipantArgs(ParticipantController& participant,
                                                          const SpawnParticipantArgs& args) const;
    void InitializePlayer(const SpawnParticipantArgs& args);
    void InitializeEnemy(EnemyAIController& enemy, const SpawnParticipantArgs& args);
    void SetTargets();
    void InitializeGimmicks();
    void StepGimmicks();
    void StepParticipants(GameStateMachine& gameStateMachine);
    void RunWinTest();
    // Gives an index rather than a pointer, which is the form FindWinner takes, so the loser has
    // to be found first.
    std::size_t FindLoser(const std::vector<std::size_t>& deathOrder) const;
    CharacterBase* FindWinner(std::size_t loser) const;
    bool IsAllowControlledParticipants(const GameStateMachine& gameStateMachine) const;
    bool IsAnySelectWindowOpen() const;
    void UpdateSelectWindows();
    void UpdateReinforcementSelectWindow(bool rewardedReady);
    void UpdateFight(GameStateMachine& gameStateMachine, InputController& inputController);
    bool IsInputOverUI(const InputController& inputController) const;
    void PauseOrResumeFighters();
    void PauseFighters();
    void ResumeFighters();
    void SetTimeScaleForSelectWindow();
    void AfterSelectWindowOpened();
    void RestoreFightAfterSelectWindow();
    void SetBrainEnabled(bool enabled);
    engine::Camera* CameraEntity() const;
    // Returns a new vector, so a caller may reorder or filter it without touching _characterBases.
    // The pointers in it own nothing.
    std::vector<CharacterBase*> Fighters() const;
    // Const covers the level's own fields only; objects reached through its references can still
    // change.
    void AdvancePhysics(bool needsPausedPhysics) const;
    engine::Transform* PlayerSpineTransform() const;
    // Static, so the answer depends on the given state alone and not on this level's flags.
    static bool IsFightState(MainGameState state);

    engine::Ref<engine::Transform> _participantControllerSpawnersParent;
    engine::Ref<PhysicsRoot> _physicsRoot;
    engine::Ref<GlobalHitStopperObj> _globalHitStopperObj;
    engine::Ref<GlobalHitStopperObj> _resultGlobalHitStopperObj;

    engine::Ref<Vornik::HyperCasual::SystemService> _systemService;
    engine::Ref<SoundController> _soundController;
    engine::Ref<PlayableManager> _playableManager;
    std::vector<engine::Ref<ParticipantController>> _participantControllers;
    std::vector<engine::Ref<CharacterBase>> _characterBases;
    engine::Ref<PlayerController> _playerController;
    std::vector<engine::Ref<EnemyAIController>> _enemyAIControllers;
    engine::Ref<Game::CameraController> _cameraController;
    engine::Ref<StageController> _stageController;
    engine::Ref<GimmickManager> _gimmickManager;
    engine::Ref<WeaponSelectManager> _weaponSelectManager;
    engine::Ref<CharacterSkinSelectManager> _characterSkinSelectManager;
    engine::Ref<ReinforcementSelectManager> _reinforcementSelectManager;
    // Starts at 1, so reading it before a select window has stored a value gives normal speed
    // rather than a frozen game.
    float _timeScaleWhenOpenedResourceSelectWindow = 1.0f;
    std::shared_ptr<LevelListScriptableObject> _levelList;
    std::shared_ptr<WeaponDataScriptableObject> _weaponDataScriptableObject;
    std::shared_ptr<UnlockResourceScriptableObject> _unlockResourceScriptableObject;
    std::shared_ptr<ReinforcementDataScriptableObject> _reinforcementDataScriptableObject;
    std::shared_ptr<CharacterSkinScriptableObject> _characterSkinScriptableObject;
    engine::Ref<SaveDataModel> _userSaveData;
    std::vector<engine::Ref<CoinSpawner>> _coinSpawners;
    std::shared_ptr<CoinSpawner> _coinSpawnerPrefab;
    std::shared_ptr<CoinSpawner> _coinSpawnerForPerfectPrefab;
    // HasTreasureBox and TreasureBoxCount read this list directly, so removing an entry changes
    // both answers at once.
    std::vector<engine::Ref<GimmickTreasureBox>> _treasureBoxes;
    bool _isPlayerOpenedTreasureBox = false;
    bool _isPausedGame = false;
    bool _isShowingExplanation = false;
};

} // namespace Game

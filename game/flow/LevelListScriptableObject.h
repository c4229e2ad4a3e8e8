/*
 * Holds, in one data asset, the ordered list of level names together with the tuning values,
 * switches and asset handles that the game reads. A table comes in through the static Load;
 * LevelManager keeps it, calls Initialize on it, and then asks it for level templates and for
 * indices brought into range. Single settings are read through const accessors that hand back a
 * stored field, while the loading and unlock methods work from indices and lists of owned ids that
 * the caller passes in. The table itself keeps neither a current level nor any player progress.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/LineMoverArgs.h"
#include "game/behaviours/ObjectShakeAnimationArgs.h"
#include "game/behaviours/PseudoPhysicsParameters.h"
#include "game/fighters/AttackSettingsData.h"
#include "game/fighters/CharacterHitStopData.h"
#include "game/fighters/CharacterIKMoveAttribute.h"
#include "game/fighters/CharacterNockBackData.h"
#include "game/fighters/CharacterPIDSettings.h"
#include "game/fighters/CharacterType.h"
#include "game/fighters/FacialExpressionBehaviour.h"
#include "game/fighters/IKTargetParameters.h"
#include "game/fighters/ParticipantControllerMoveSettings.h"
#include "game/flow/DurabilitySettingsData.h"
#include "game/flow/GameSettingsBehaviour.h"
#include "game/flow/HitStopTimeData.h"
#include "game/flow/UnlockSkinInfo.h"
#include "game/progression/BattleUIBehaviour.h"
#include "game/progression/ResultUIBehaviour.h"
#include "game/voxel/DestructibleVoxelBoneSettings.h"

namespace engine {
// A declaration is enough, because templates are passed here only as shared_ptr handles. Code that
// dereferences a handle needs engine/core/Template.h, which LevelManager.cpp includes.
class Template;
}

namespace Game {

// These classes appear below only behind a shared_ptr or a pointer, so declaring them keeps their
// headers out of every file that includes the table. A shared_ptr stores its deleter when it is
// created, so the table can be destroyed where these types are still incomplete. Turning one of
// the handles into a member held by value would need the full header above.
class AIControllerBehaviourScriptableObject;
class CharacterMoveSoundController;
class CharacterSkinScriptableObject;
class CoinSpawner;
class DestructibleVoxelDynamicMeshCacheTable;
class DrawLineSoundPlayer;
class ReinforcementDataScriptableObject;
class SoundPlayer;
class UIBehaviourScriptableObject;
class UnlockResourceScriptableObject;
class WeaponData;
class WeaponDataScriptableObject;

// The level table: the levels in playing order and every game-wide setting. One is loaded
// per run and never changed.
class LevelListScriptableObject : public engine::DataAsset {
public:
    using TemplateHandle = std::shared_ptr<engine::Template>;

    static constexpr const char* LevelDirectoryPath = "Assets/Resources/Levels";
    static constexpr const char* LevelTmpDirectoryPath = "Assets/ResourcesTmp/Levels";

    // "LevelLists/" + name, else the default table; null when both are missing.
    static std::shared_ptr<LevelListScriptableObject> Load(const std::string& tableName);
    // Static, so a path can be worked out from a bare level name without a loaded table.
    static std::string ResolveLevelResourcePath(const std::string& levelName);

    void Fields(engine::FieldVisitor& v) override;
    // Does nothing yet, but LevelManager::Initialize calls it on a loaded table and on its empty
    // fallback alike, so code added here must cope with a table that has no levels and only null
    // handles.
    void Initialize() {}
    // Content-editor hooks.
    void OnValidate() {}
    void UpdateResourceNames() {}
    void UpdateLevelResourceNames() {}

    // Any index into 0 .. Count − 1, by truncated division; 0, after an error, for a table
    // without levels.
    std::int32_t NormalizeLevelIndex(std::int32_t index) const;
    // Null, after logging, when the level is missing.
    TemplateHandle LoadLevelPrefab(std::int32_t index) const;
    // LevelManager::ChooseLevelTemplate calls this in place of LoadLevelPrefab for the very first
    // level. A null result is passed on to LevelManager::LoadLevel, which then leaves no current
    // level.
    TemplateHandle LoadPreviewLevelPrefab() const;
    // Each falls back to its class's default template.
    TemplateHandle LoadCameraControllerPrefab() const;
    TemplateHandle LoadUIToolContainerPrefab() const;
    TemplateHandle LoadUICharacterSkinSelectWindowsPrefab() const;
    TemplateHandle LoadUIWeaponSelectWindowPrefab() const;
    TemplateHandle LoadUIUnlockCharacterSkinWindowPrefab() const;
    TemplateHandle LoadUIUnlockIncreaseMoneyWindowPrefab() const;
    TemplateHandle LoadUIReinforcementSelectWindowPrefab() const;

    // The weapon a completed level gives: the first due entry of the economy table's schedule
    // that the player does not own and the catalogue knows. With money unlocks only the entry
    // of exactly this index is due, else every entry up to it.
    bool TryGetUnlockWeapon(const std::vector<std::string>& ownedWeaponIds, std::int32_t levelIndex,
                            std::int32_t totalLevelIndex, const WeaponData*& weaponData) const;
    // The skin at the target index of the appearance order, wrapping, unless owned or unknown.
    bool TryGetUnlockSkin(std::int32_t targetSkinIndex, const std::vector<std::string>& ownedSkinIds,
                          std::optional<UnlockSkinInfo>& info) const;

    // Counts positions in _levelNames, so a name listed twice counts twice, and the preview level
    // adds nothing unless it is listed as well. Zero is a real case: the fallback table that
    // LevelManager builds has no levels. The cast gives the signed type that level indices use, so
    // a step such as index − 1 from 0 gives −1 and does not wrap round to a huge unsigned number.
    std::int32_t Count() const { return static_cast<std::int32_t>(_levelNames.size()); }
    // The preview name always counts as set, even empty.
    bool PreviewLevelEnabled() const;
    // Two switches have to be on together. With _headFlyToCameraWhenBrokenEnabled true and
    // _criticalHeadEnabled false the result is false, so reading the first field directly can give
    // a different answer from this accessor.
    bool HeadFlyToCameraWhenBrokenEnabled() const { return _headFlyToCameraWhenBrokenEnabled && _criticalHeadEnabled; }
    bool PerfectAnnotationEnabled() const;
    // Whether any offer of the economy table pays through a rewarded advertisement.
    bool NeedsLoadReward() const;
    // Builds a new vector for each call, which the caller owns and may change. LevelNames() gives
    // a reference to the stored list without a copy.
    std::vector<std::string> AllLevelNames() const;

    // From here down to LevelNames() the accessors return their field as stored, apart from
    // RightHandIKTargetParameters(). They do not look at a switch that belongs to the value, so
    // the caller tests it. Returned references point into this table; copy the value, or hold the
    // table's shared_ptr, to use it after the table might be gone.
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    const engine::Vector3& PhysicsGravity() const { return _physicsGravity; }
    bool EnvironmentsActiveSceneEnambled() const { return _environmentsActiveSceneEnambled; }
    bool CheckUnlockWeaponAfterInterstitialEnabled() const { return _checkUnlockWeaponAfterInterstitialEnabled; }
    bool TotalLevelCountAccModeEnabled() const { return _totalLevelCountAccModeEnabled; }
    bool InitializeAfterCompletedSpawnWaitOneFrame() const { return _initializeAfterCompletedSpawnWaitOneFrame; }
    // Returned whatever InitializeAfterCompletedSpawnWaitOneFrame() says: the table does not
    // choose between the two waits.
    float InitializeAfterCompletedSpawnWaitDuration() const { return _initializeAfterCompletedSpawnWaitDuration; }
    bool ExplanationBeforeBattleEnabled() const { return _explanationBeforeBattleEnabled; }
    bool ExplanationPromptEnabled() const { return _explanationPromptEnabled; }
    bool ExplanationHandEnabled() const { return _explanationHandEnabled; }
    bool ExplanationLineEnabled() const { return _explanationLineEnabled; }
    // The method has the same name as its type, so inside the class the plain name means the
    // method. That is why this return type, others like it and the matching fields are written
    // with Game:: in front; dropping the qualifier breaks the build.
    Game::CharacterType CharacterType() const { return _characterType; }
    // Empty unless the table fills it, so a lookup in this list, or in the durability list below,
    // has to allow for finding no entry.
    const std::vector<AttackSettingsData>& AttackSettingsDataList() const { return _attackSettingsDataList; }
    const std::vector<DurabilitySettingsData>& DurabilitySettingsDataList() const { return _durabilitySettingsDataList; }
    bool ChainDestructibleChildBonesEnabled() const { return _chainDestructibleChildBonesEnabled; }
    bool ChainDestructibleSiblingsPartsEnabled() const { return _chainDestructibleSiblingsPartsEnabled; }
    // Still gives its value, 0.5 by default, while ChainDestructibleSiblingsPartsEnabled() is
    // false, so test that switch first.
    float ChainDestructibleSiblingsPartsThreshold() const { return _chainDestructibleSiblingsPartsThreshold; }
    bool VoxelPartsPseudoPhysicsEnabled() const { return _voxelPartsPseudoPhysicsEnabled; }
    const Utilities::PseudoPhysicsParameters& VoxelPartsPseudoPhysicsParameters() const
    {
        return _voxelPartsPseudoPhysicsParameters;
    }
    bool PlayerWeaponExtendBoundsEnabled() const { return _playerWeaponExtendBoundsEnabled; }
    bool EnemyWeaponExtendBoundsEnabled() const { return _enemyWeaponExtendBoundsEnabled; }
    bool PlayerWeaponStretchBoundsEnabled() const { return _playerWeaponStretchBoundsEnabled; }
    bool EnemyWeaponStretchBoundsEnabled() const { return _enemyWeaponStretchBoundsEnabled; }
    bool ResolveOverlapBetweenCharactersEnabled() const { return _resolveOverlapBetweenCharacterEnabled; }
    bool RightHandIKShakeEnabled() const { return _rightHandIKShakeEnabled; }
    const CharacterIKMoveAttribute& RightHandIKMoveAttribute() const { return _rightHandIKMoveAttribute; }
    // None unless the table overrides the hand's own parameters.
    const IKTargetParameters* RightHandIKTargetParameters() const
    {
        // The address of a member: the caller must not delete it, and it is valid only as long as
        // the table. Because the switch is folded into the null result, a caller needs one null
        // check and no separate test of the override flag.
        return _rightHandIKTargetParametersOverrideEnabled ? &_rightHandIKTargetParameters : nullptr;
    }
    bool AlwaysFreeMoveEnabled() const { return _alwaysFreeMoveEnabled; }
    bool InputPenetrationCheckEnabled() const { return _inputPenetrationCheckEnabled; }
    bool ExtendEndOfMovableLineEnabled() const { return _extendEndOfMovableLineEnabled; }
    // Gives 7 by default even with ExtendEndOfMovableLineEnabled() false. A caller that adds it
    // without testing the switch would lengthen lines that should stay as they are.
    float ExtendEndOfMovableLineLength() const { return _extendEndOfMovableLineLength; }
    bool InterpLinePositionWithBeginMovePositionEnabled() const { return _interpLinePositionWithBeginMovePositionEnabled; }
    bool InvalidInputVisualizerEnabled() const { return _invalidInputVisualizerEnabled; }
    const Game::LineMoverArgs& LineMoverArgs() const { return _lineMoverArgs; }
    // Null by default. The reference is to the table's own handle; copying it takes a share of the
    // ownership and keeps the asset alive after the table is gone. The other accessors that return
    // a shared_ptr by reference work in the same way.
    const std::shared_ptr<AIControllerBehaviourScriptableObject>& EnemyAIControllerBehaviourScriptableObject() const
    {
        return _enemyAIControllerBehaviourScriptableObject;
    }
    const std::shared_ptr<Game::DestructibleVoxelDynamicMeshCacheTable>& DestructibleVoxelDynamicMeshCacheTable() const
    {
        return _destructibleVoxelDynamicMeshCacheTable;
    }
    const Utilities::ObjectShakeAnimationArgs& VoxelMeshViewObjectShakeAnimationArgs() const
    {
        return _voxelMeshViewObjectShakeAnimationArgs;
    }
    const Game::HitStopTimeData& HitStopTimeData() const { return _hitStopTimeData; }
    const Game::CharacterHitStopData& CharacterHitStopData() const { return _characterHitStopData; }
    const Game::CharacterPIDSettings& CharacterPidSettings() const { return _characterPidSettings; }
    const Game::CharacterNockBackData& CharacterNockBackData() const { return _characterNockBackData; }
    const Game::FacialExpressionBehaviour& FacialExpressionBehaviour() const { return _facialExpressionBehaviour; }
    bool AlwaysLookOtherSideCharacterEnabled() const { return _alwaysLookOtherSideCharacterEnabled; }
    const std::shared_ptr<Game::CharacterSkinScriptableObject>& CharacterSkinScriptableObject() const
    {
        return _characterSkinScriptableObject;
    }
    const ParticipantControllerMoveSettings& MoveSettings() const { return _moveSettings; }
    bool WeaponBreakableEnabled() const { return _weaponBreakableEnabled; }
    bool NakedWeaponAttackForceEnabled() const { return _nakedWeaponAttackForceEnabled; }
    bool WeaponAttackingBoundsToggleWhenAttackEnabled() const { return _weaponAttackingBoundsToggleWhenAttackEnabled; }
    bool FixWeaponMoveAnchorCondition() const { return _fixWeaponMoveAnchorCondition; }
    bool WeaponPointToTargetEnabled() const { return _weaponPointToTargetEnabled; }
    bool WeaponTrailEnabled() const { return _weaponTrailEnabled; }
    const std::shared_ptr<Game::WeaponDataScriptableObject>& WeaponDataScriptableObject() const
    {
        return _weaponDataScriptableObject;
    }
    bool WeaponGunShootJointEnabled() const { return _weaponGunShootJointEnabled; }
    bool WeaponGunShootNoticeEnabled() const { return _weaponGunShootNoticeEnabled; }
    const std::shared_ptr<Game::UnlockResourceScriptableObject>& UnlockResourceScriptableObject() const
    {
        return _unlockResourceScriptableObject;
    }
    const std::shared_ptr<Game::ReinforcementDataScriptableObject>& ReinforcementDataScriptableObject() const
    {
        return _reinforcementDataScriptableObject;
    }
    bool CameraControllerInRootEnabled() const { return _cameraContrlllerInRootEnabled; }
    const Game::GameSettingsBehaviour& GameSettingsBehaviour() const { return _gameSettingsBehaviour; }
    bool VoxelParticleOptimizeEnabled() const { return _voxelParticleOptimizeEnabled; }
    const std::shared_ptr<Game::UIBehaviourScriptableObject>& UIBehaviourScriptableObject() const
    {
        return _uiBehaviourScriptableObject;
    }
    const Game::BattleUIBehaviour& BattleUIBehaviour() const { return _battleUIBehaviour; }
    const Game::ResultUIBehaviour& ResultUIBehaviour() const { return _resultUIBehaviour; }
    float MasterVolume() const { return _masterVolume; }
    bool UIFunctionSoundPlayerEnabled() const { return _uiFunctionSoundPlayerEnabled; }
    // The switch and the handle are set independently, so this can be null while
    // UIFunctionSoundPlayerEnabled() is true; check both before use. The same goes for the
    // line-drawing and character-move sound pairs below.
    const std::shared_ptr<SoundPlayer>& UIFunctionSoundPlayerPrefab() const { return _uiFunctionSoundPlayerPrefab; }
    bool PlayerDrawLineSoundPlayerEnabled() const { return _playerDrawLineSoundPlayerEnabled; }
    const std::shared_ptr<DrawLineSoundPlayer>& PlayerDrawLineSoundPlayerPrefab() const
    {
        return _playerDrawLineSoundPlayerPrefab;
    }
    bool CharacterMoveSoundEnabled() const { return _characterMoveSoundEnabled; }
    const std::shared_ptr<CharacterMoveSoundController>& CharacterMoveSoundControllerPrefab() const
    {
        return _characterMoveSoundControllerPrefab;
    }
    const std::shared_ptr<CoinSpawner>& CoinSpawnerPrefab() const { return _coinSpawnerPrefab; }
    // Does not fall back to CoinSpawnerPrefab(): with no handle assigned here the result is null,
    // even when the ordinary spawner is set.
    const std::shared_ptr<CoinSpawner>& CoinSpawnerForPerfectPrefab() const { return _coinSpawnerForPerfectPrefab; }
    bool MoneyFunctionEnabled() const { return _moneyFunctionEnabled; }
    // Returns the stored name whether or not the preview is in use; PreviewLevelEnabled() answers
    // that question.
    const std::string& PreviewLevelName() const { return _previewLevelName; }
    const std::vector<std::string>& LevelNames() const { return _levelNames; }

    // The initializers from here on are more than placeholders. When no table can be loaded,
    // LevelManager default-constructs one, and these values are then the settings the game runs
    // with.
    float _fixedDeltaTime = 0.02f;
    // The default is five times _fixedDeltaTime (0.1 / 0.02 = 5), so changing either one alone
    // changes how many fixed steps fit into the longest delta.
    float _maximumDeltaTime = 0.1f;
    // Points down the Y axis at twice the usual 9.81. A body falling from rest gains about 0.39
    // units per second in one fixed step of 0.02 (19.62 × 0.02 = 0.3924).
    engine::Vector3 _physicsGravity{0.0f, -19.62f, 0.0f};
    bool _environmentsActiveSceneEnambled = false;
    bool _checkUnlockWeaponAfterInterstitialEnabled = false;
    bool _unlockWeaponByTotalLevelIndexEnabled = false;
    bool _totalLevelCountAccModeEnabled = false;
    // LevelManager asks PreviewLevelEnabled() and does not read this field. Even when that answers
    // true, the preview is chosen only while both the current and the total level index are 0.
    bool _previewLevelEnabled = false;
    bool _initializeAfterCompletedSpawnWaitOneFrame = false;
    float _initializeAfterCompletedSpawnWaitDuration = 0.1f;
    bool _explanationBeforeBattleEnabled = false;
    bool _explanationPromptEnabled = false;
    bool _explanationHandEnabled = false;
    bool _explanationLineEnabled = false;
    Game::CharacterType _characterType = Game::CharacterType::Default;
    // Has no accessor, so readers use the public field itself. The same is true of
    // _reinforcementRate, _characterScaleMultiplierWithReinforcementRate,
    // _allowHitStopFlagByWeaponEnabled and _weaponSelectEnabled; renaming one of them touches its
    // readers directly.
    DestructibleVoxelBoneSettings _destructibleVoxelBoneSettingsParameters;
    float _reinforcementRate = 1.0f;
    std::vector<AttackSettingsData> _attackSettingsDataList;
    std::vector<DurabilitySettingsData> _durabilitySettingsDataList;
    float _characterScaleMultiplierWithReinforcementRate = 1.0f;
    // Also gates HeadFlyToCameraWhenBrokenEnabled(), so turning this off turns that result off
    // too, whatever the other field holds.
    bool _criticalHeadEnabled = false;
    bool _headFlyToCameraWhenBrokenEnabled = false;
    bool _chainDestructibleChildBonesEnabled = false;
    bool _chainDestructibleSiblingsPartsEnabled = false;
    float _chainDestructibleSiblingsPartsThreshold = 0.5f;
    bool _voxelPartsPseudoPhysicsEnabled = false;
    Utilities::PseudoPhysicsParameters _voxelPartsPseudoPhysicsParameters;
    bool _playerWeaponExtendBoundsEnabled = false;
    bool _enemyWeaponExtendBoundsEnabled = false;
    bool _playerWeaponStretchBoundsEnabled = false;
    bool _enemyWeaponStretchBoundsEnabled = false;
    Game::CharacterPIDSettings _characterPidSettings;
    bool _resolveOverlapBetweenCharacterEnabled = false;
    bool _rightHandIKShakeEnabled = false;
    CharacterIKMoveAttribute _rightHandIKMoveAttribute;
    bool _rightHandIKTargetParametersOverrideEnabled = false;
    // Keeps its values while the override is off, but the accessor then returns null. Edits made
    // here therefore show through the accessor only once
    // _rightHandIKTargetParametersOverrideEnabled is true.
    IKTargetParameters _rightHandIKTargetParameters;
    bool _alwaysFreeMoveEnabled = false;
    // One of two switches that start on, the other being _nakedWeaponAttackForceEnabled. A table
    // that leaves them unset gets these behaviours, while the remaining switches have to be turned
    // on.
    bool _inputPenetrationCheckEnabled = true;
    bool _extendEndOfMovableLineEnabled = false;
    float _extendEndOfMovableLineLength = 7.0f;
    bool _interpLinePositionWithBeginMovePositionEnabled = false;
    bool _invalidInputVisualizerEnabled = false;
    Game::LineMoverArgs _lineMoverArgs;
    std::shared_ptr<AIControllerBehaviourScriptableObject> _enemyAIControllerBehaviourScriptableObject;
    std::shared_ptr<Game::DestructibleVoxelDynamicMeshCacheTable> _destructibleVoxelDynamicMeshCacheTable;
    Utilities::ObjectShakeAnimationArgs _voxelMeshViewObjectShakeAnimationArgs;
    bool _allowHitStopFlagByWeaponEnabled = false;
    Game::HitStopTimeData _hitStopTimeData;
    Game::CharacterHitStopData _characterHitStopData;
    Game::CharacterNockBackData _characterNockBackData;
    Game::FacialExpressionBehaviour _facialExpressionBehaviour;
    bool _alwaysLookOtherSideCharacterEnabled = false;
    std::shared_ptr<Game::CharacterSkinScriptableObject> _characterSkinScriptableObject;
    ParticipantControllerMoveSettings _moveSettings;
    bool _weaponBreakableEnabled = false;
    bool _nakedWeaponAttackForceEnabled = true;
    bool _weaponAttackingBoundsToggleWhenAttackEnabled = false;
    bool _fixWeaponMoveAnchorCondition = false;
    bool _weaponPointToTargetEnabled = false;
    bool _weaponTrailEnabled = false;
    bool _weaponSelectEnabled = false;
    std::shared_ptr<Game::WeaponDataScriptableObject> _weaponDataScriptableObject;
    bool _weaponGunShootJointEnabled = false;
    bool _weaponGunShootNoticeEnabled = false;
    std::shared_ptr<Game::UnlockResourceScriptableObject> _unlockResourceScriptableObject;
    std::shared_ptr<Game::ReinforcementDataScriptableObject> _reinforcementDataScriptableObject;
    bool _cameraContrlllerInRootEnabled = false;
    // Held as a name, so the table keeps no template alive for it; the same goes for the window
    // and container names below. The shared_ptr fields, such as _coinSpawnerPrefab, do keep their
    // object alive for as long as the table exists.
    std::string _cameraControllerName;
    Game::GameSettingsBehaviour _gameSettingsBehaviour;
    bool _voxelParticleOptimizeEnabled = false;
    std::shared_ptr<Game::UIBehaviourScriptableObject> _uiBehaviourScriptableObject;
    std::string _uiWeaponSelectWindowName;
    std::string _uiToolContainerName;
    std::string _uiCharacterSkinSelectWindowName;
    std::string _uiUnlockCharacterSkinWindowName;
    std::string _uiReinforcementSelectWindowName;
    std::string _uiUnlockIncreaseMoneyWindowName;
    Game::BattleUIBehaviour _battleUIBehaviour;
    Game::ResultUIBehaviour _resultUIBehaviour;
    // Starts at zero, so a default-constructed table reports a master volume of 0 until something
    // sets it.
    float _masterVolume = 0.0f;
    bool _uiFunctionSoundPlayerEnabled = false;
    std::shared_ptr<SoundPlayer> _uiFunctionSoundPlayerPrefab;
    bool _playerDrawLineSoundPlayerEnabled = false;
    std::shared_ptr<DrawLineSoundPlayer> _playerDrawLineSoundPlayerPrefab;
    bool _characterMoveSoundEnabled = false;
    std::shared_ptr<CharacterMoveSoundController> _characterMoveSoundControllerPrefab;
    std::shared_ptr<CoinSpawner> _coinSpawnerPrefab;
    std::shared_ptr<CoinSpawner> _coinSpawnerForPerfectPrefab;
    bool _moneyFunctionEnabled = false;
    std::string _previewLevelName;
    // The position in this list is the level index that LevelManager steps through and passes to
    // LoadLevelPrefab. Inserting or removing a name shifts the index of every later level, so an
    // index kept from before the edit then means another level.
    std::vector<std::string> _levelNames;
};

} // namespace Game

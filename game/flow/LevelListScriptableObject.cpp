/*
 * Loads a level table by name and answers questions from its settings: which level template
 * belongs to an index, which camera and windows to load, and which weapon or skin is due to be
 * unlocked. Levels, camera and windows are stored as names and turned into templates only when
 * asked for. Level indices wrap around the list, so play can go on past the last entry. Failures
 * are logged and come back as null or false, so callers have to check each result. The queries are
 * const and leave the table unchanged; Fields exposes its members to a visitor.
 */
#include "game/flow/LevelListScriptableObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Template.h"
#include "game/behaviours/Sound/SoundPlayer.h"
#include "game/fighters/AIControllerBehaviourScriptableObject.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterMoveSoundController.h"
#include "game/fighters/DrawLineSoundPlayer.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/flow/CoinSpawner.h"
#include "game/flow/AbTests.h"
#include "game/flow/TemplateByName.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/UIBehaviourScriptableObject.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/DestructibleVoxelDynamicMeshCacheTable.h"

// Stands outside the namespace, so the type is named in full.
PENMARROW_REGISTER_DATA_ASSET(Game::LevelListScriptableObject);

namespace Game {

namespace {

using Utilities::LoggerProxy;

// Ends in a slash because the table name is appended directly.
constexpr const char* kTableFolder = "LevelLists/";

// Shared by both attempts in Load. A null result is passed on, and Load uses it to decide on the
// fallback.
std::shared_ptr<LevelListScriptableObject> LoadTable(const std::string& path)
{
    return engine::Resources::Load<LevelListScriptableObject>(path);
}

// The window classes check their own component; the table knows only where they lie.
LevelListScriptableObject::TemplateHandle LoadWindow(const TemplateLocation& location, const std::string& name)
{
    // The last argument is left empty, where the camera loader names the component it expects.
    return LoadTemplateByName(location, name, true, {});
}

// Exact, case-sensitive match by linear search. An empty list contains nothing.
bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Used for log text only. The separator is added once the text is no longer empty, so "a" and "b"
// give "a, b" and an empty list gives an empty string.
std::string JoinIds(const std::vector<std::string>& ids)
{
    std::string joined;
    for (const std::string& id : ids) {
        joined += (joined.empty() ? "" : ", ") + id;
    }
    return joined;
}

} // namespace

// Tries the named table first and the default one second. The result is null if both are absent,
// so the caller must check it.
std::shared_ptr<LevelListScriptableObject> LevelListScriptableObject::Load(const std::string& tableName)
{
    std::string path = kTableFolder + tableName;
    LoggerProxy::Log("[LevelListScriptableObject.Load] path: " + path);
    auto table = LoadTable(path);
    if (!table) {
        // Overwrites the path so that the result line below logs the table that was really loaded.
        // If the requested name was already the default, the same path is simply tried again.
        path = kTableFolder + std::string(AbTests::DefaultLevelTable);
        LoggerProxy::Log("[LevelListScriptableObject.Load] fallback path: " + path);
        table = LoadTable(path);
    }
    LoggerProxy::Log(std::string("[LevelListScriptableObject.Load] result: ") + (table ? path : "null"));
    return table;
}

// Only joins the text and does not check that the level exists. Ordinary and preview levels both
// pass through here, so they share one folder.
std::string LevelListScriptableObject::ResolveLevelResourcePath(const std::string& levelName)
{
    return "Levels/" + levelName;
}

// Maps any index, including a negative one, into the range from 0 to count - 1. With 5 levels, 7
// becomes 2 and -1 becomes 4.
std::int32_t LevelListScriptableObject::NormalizeLevelIndex(std::int32_t index) const
{
    const std::int32_t count = Count();
    // Must come before the remainder, since dividing by zero is undefined. The 0 returned here is
    // not a usable position, because an empty table has no first level.
    if (count == 0) {
        LoggerProxy::LogError("[LevelListScriptableObject.NormalizeLevelIndex] the table has no levels");
        return 0;
    }
    const std::int32_t normalized = index % count;
    // The remainder takes the sign of the index in C++, so a negative one needs one count added.
    // With 5 levels, -6 leaves -1, which becomes 4, while -5 leaves 0 and stays.
    return normalized < 0 ? normalized + count : normalized;
}

LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadLevelPrefab(std::int32_t index) const
{
    // Checked here as well as in NormalizeLevelIndex, because that method answers 0 for an empty
    // table and reading the first name would then be out of bounds.
    if (_levelNames.empty()) {
        LoggerProxy::LogError("[LevelListScriptableObject.LoadLevelPrefab] the table has no levels");
        return nullptr;
    }
    // The index is wrapped before the cast; a negative value cast to an unsigned type would become
    // a huge position.
    const std::string path = ResolveLevelResourcePath(_levelNames[static_cast<std::size_t>(NormalizeLevelIndex(index))]);
    auto level = engine::Resources::Load<engine::Template>(path);
    if (!level) {
        // The exception object is built only to be handed to the logger and is not thrown here.
        // The method goes on to return the null template.
        LoggerProxy::LogException(std::runtime_error("レベルがないよ!! " + path));
    }
    return level;
}

// Does not look at PreviewLevelEnabled, so the caller decides whether a preview level is wanted. A
// missing template is logged and returned as null.
LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadPreviewLevelPrefab() const
{
    const std::string path = ResolveLevelResourcePath(_previewLevelName);
    auto level = engine::Resources::Load<engine::Template>(path);
    if (!level) {
        LoggerProxy::LogException(std::runtime_error("has not preview level: " + path));
    }
    return level;
}

LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadCameraControllerPrefab() const
{
    // Unlike the window loaders, this names the component that the template is expected to carry.
    return LoadTemplateByName(CameraControllerLocation, _cameraControllerName, true, "Game::CameraController");
}

// This and the window loaders below differ only in their pair of location and name. The two must
// belong to the same window, or the name is looked up in the wrong place.
LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadUIToolContainerPrefab() const
{
    return LoadWindow(UIToolContainerLocation, _uiToolContainerName);
}

LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadUICharacterSkinSelectWindowsPrefab() const
{
    return LoadWindow(UICharacterSkinSelectWindowLocation, _uiCharacterSkinSelectWindowName);
}

LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadUIWeaponSelectWindowPrefab() const
{
    return LoadWindow(UIWeaponSelectWindowLocation, _uiWeaponSelectWindowName);
}

LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadUIUnlockCharacterSkinWindowPrefab() const
{
    return LoadWindow(UIUnlockCharacterSkinWindowLocation, _uiUnlockCharacterSkinWindowName);
}

LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadUIUnlockIncreaseMoneyWindowPrefab() const
{
    return LoadWindow(UIUnlockIncreaseMoneyWindowLocation, _uiUnlockIncreaseMoneyWindowName);
}

LevelListScriptableObject::TemplateHandle LevelListScriptableObject::LoadUIReinforcementSelectWindowPrefab() const
{
    return LoadWindow(UIReinforcementSelectWindowLocation, _uiReinforcementSelectWindowName);
}

// Finds the first weapon in the filtered list that is due at this level, not yet owned and present
// in the weapon data. On success the pointer refers to data it does not own. On false it is always
// null.
bool LevelListScriptableObject::TryGetUnlockWeapon(const std::vector<std::string>& ownedWeaponIds,
                                                   std::int32_t levelIndex, std::int32_t totalLevelIndex,
                                                   const WeaponData*& weaponData) const
{
    // Cleared before the early return, so a caller never sees a pointer left over from an earlier
    // call.
    weaponData = nullptr;
    const auto& economy = _unlockResourceScriptableObject;
    // The null test has to stay in front of the switch test, which dereferences the same pointer.
    // Without weapon data the ids found below could not be resolved.
    if (!economy || !economy->UnlockWeaponByLevelIndexEnabled() || !_weaponDataScriptableObject) {
        return false;
    }
    const std::int32_t index = _unlockWeaponByTotalLevelIndexEnabled ? totalLevelIndex : levelIndex;
    // When weapons can also be bought, a level offers only the weapon set for exactly that index.
    // Otherwise every weapon up to it stays due. For an entry at level 3 and an index of 5, the
    // weapon is due without buying and not due with it.
    const bool exactIndexOnly = economy->UnlockWeaponByMoneyEnabled();
    for (const auto& entry : economy->FilterUnlockWeaponInfoListByLevelIndex()) {
        const bool due = exactIndexOnly ? index == entry.LevelIndex : index >= entry.LevelIndex;
        // An entry that is owned or not due is skipped rather than ending the search, so a later
        // entry can still be offered.
        if (!due || Contains(ownedWeaponIds, entry.WeaponId)) {
            continue;
        }
        weaponData = _weaponDataScriptableObject->GetWeaponData(entry.WeaponId, false);
        // An id without weapon data leaves the pointer null and the loop moves on. This is why a
        // false result after the loop still leaves null behind.
        if (weaponData) {
            return true;
        }
    }
    return false;
}

// Offers the skin at the given place in the appearance order. Unlike the weapon search it tests
// one candidate only and does not move on to the next skin if that one is owned.
bool LevelListScriptableObject::TryGetUnlockSkin(std::int32_t targetSkinIndex, const std::vector<std::string>& ownedSkinIds,
                                                 std::optional<UnlockSkinInfo>& info) const
{
    // Empties the result first, so every false return leaves no skin in it.
    info.reset();
    if (!_unlockResourceScriptableObject || !_characterSkinScriptableObject) {
        return false;
    }
    // Never empty: the initial skin comes first.
    const std::vector<std::string> ids = _unlockResourceScriptableObject->GetOrderedAppearanceSkinIds();
    const auto count = static_cast<std::int32_t>(ids.size());
    // Adding the count between the two remainders makes negative indices wrap as well. With 4
    // skins, 9 gives 1, and -1 gives -1 + 4 = 3.
    const std::int32_t wrapped = (targetSkinIndex % count + count) % count;
    const std::string& id = ids[static_cast<std::size_t>(wrapped)];
    // Null in three cases: the id is empty, the skin is owned, or the skin data has no set for it.
    // The first two are tested before the lookup, which is then not made.
    const CharacterSkinSet* set =
        id.empty() || Contains(ownedSkinIds, id) ? nullptr : _characterSkinScriptableObject->GetCharacterSkinSet(id);
    if (set) {
        // Keeps the index as it was passed in, not the wrapped one. With 4 skins, index 9 selects
        // the skin at place 1 but is reported as 9. The set is a plain pointer without ownership.
        info = UnlockSkinInfo{targetSkinIndex, set};
        return true;
    }
    // All three null cases end here, and the id and owned list in the text help to tell them
    // apart. The early return for missing data logs nothing.
    LoggerProxy::Log("[LevelListScriptableObject.TryGetUnlockSkin] targetSkinId: " + id +
                     ", targetUnlockSkinIndex: " + std::to_string(targetSkinIndex) + ", own: " + JoinIds(ownedSkinIds));
    return false;
}

// Both switches must be on; the preview switch alone has no effect.
bool LevelListScriptableObject::PreviewLevelEnabled() const
{
    return _totalLevelCountAccModeEnabled && _previewLevelEnabled;
}

// Without unlock data this is false, as if the bonus were switched off.
bool LevelListScriptableObject::PerfectAnnotationEnabled() const
{
    return _unlockResourceScriptableObject && _unlockResourceScriptableObject->PerfectBonusEnabled();
}

// One of the four reward switches is enough. The pointer is tested first, so a table without
// unlock data needs no reward and nothing is dereferenced.
bool LevelListScriptableObject::NeedsLoadReward() const
{
    const auto& economy = _unlockResourceScriptableObject;
    return economy && (economy->UnlockWeaponByRewardEnabled() || economy->UnlockCharacterSkinByRewardEnabled() ||
                       economy->MoneyRewardByLevelEnabled() || economy->UnlockIncreaseMoneyEnabled());
}

// Returns a copy holding names, not resource paths. The preview level goes last, so the places of
// the ordinary levels stay the same as in the table.
std::vector<std::string> LevelListScriptableObject::AllLevelNames() const
{
    std::vector<std::string> names = _levelNames;
    if (PreviewLevelEnabled()) {
        names.push_back(_previewLevelName);
    }
    return names;
}

// Each row gives the visitor a key and the member behind it. A visitor that matches by name
// depends on the exact spelling of the key, so renaming a member does not by itself call for a new
// key.
void LevelListScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_fixedDeltaTime", _fixedDeltaTime);
    v.Field("_maximumDeltaTime", _maximumDeltaTime);
    v.Field("_physicsGravity", _physicsGravity);
    v.Field("_environmentsActiveSceneEnambled", _environmentsActiveSceneEnambled);
    v.Field("_checkUnlockWeaponAfterInterstitialEnabled", _checkUnlockWeaponAfterInterstitialEnabled);
    // Chooses which of the two indices given to TryGetUnlockWeapon is compared with the entries.
    v.Field("_unlockWeaponByTotalLevelIndexEnabled", _unlockWeaponByTotalLevelIndexEnabled);
    // PreviewLevelEnabled needs this one together with the next.
    v.Field("_totalLevelCountAccModeEnabled", _totalLevelCountAccModeEnabled);
    v.Field("_previewLevelEnabled", _previewLevelEnabled);
    v.Field("_initializeAfterCompletedSpawnWaitOneFrame", _initializeAfterCompletedSpawnWaitOneFrame);
    v.Field("_initializeAfterCompletedSpawnWaitDuration", _initializeAfterCompletedSpawnWaitDuration);
    v.Field("_explanationBeforeBattleEnabled", _explanationBeforeBattleEnabled);
    v.Field("_explanationPromptEnabled", _explanationPromptEnabled);
    v.Field("_explanationHandEnabled", _explanationHandEnabled);
    v.Field("_explanationLineEnabled", _explanationLineEnabled);
    v.Field("_characterType", _characterType);
    v.Field("_destructibleVoxelBoneSettingsParameters", _destructibleVoxelBoneSettingsParameters);
    v.Field("_reinforcementRate", _reinforcementRate);
    v.Field("_attackSettingsDataList", _attackSettingsDataList);
    v.Field("_durabilitySettingsDataList", _durabilitySettingsDataList);
    v.Field("_characterScaleMultiplierWithReinforcementRate", _characterScaleMultiplierWithReinforcementRate);
    v.Field("_criticalHeadEnabled", _criticalHeadEnabled);
    v.Field("_headFlyToCameraWhenBrokenEnabled", _headFlyToCameraWhenBrokenEnabled);
    v.Field("_chainDestructibleChildBonesEnabled", _chainDestructibleChildBonesEnabled);
    v.Field("_chainDestructibleSiblingsPartsEnabled", _chainDestructibleSiblingsPartsEnabled);
    v.Field("_chainDestructibleSiblingsPartsThreshold", _chainDestructibleSiblingsPartsThreshold);
    v.Field("_voxelPartsPseudoPhysicsEnabled", _voxelPartsPseudoPhysicsEnabled);
    v.Field("_voxelPartsPseudoPhysicsParameters", _voxelPartsPseudoPhysicsParameters);
    v.Field("_playerWeaponExtendBoundsEnabled", _playerWeaponExtendBoundsEnabled);
    v.Field("_enemyWeaponExtendBoundsEnabled", _enemyWeaponExtendBoundsEnabled);
    v.Field("_playerWeaponStretchBoundsEnabled", _playerWeaponStretchBoundsEnabled);
    v.Field("_enemyWeaponStretchBoundsEnabled", _enemyWeaponStretchBoundsEnabled);
    v.Field("_characterPidSettings", _characterPidSettings);
    v.Field("_resolveOverlapBetweenCharacterEnabled", _resolveOverlapBetweenCharacterEnabled);
    v.Field("_rightHandIKShakeEnabled", _rightHandIKShakeEnabled);
    v.Field("_rightHandIKMoveAttribute", _rightHandIKMoveAttribute);
    v.Field("_rightHandIKTargetParametersOverrideEnabled", _rightHandIKTargetParametersOverrideEnabled);
    v.Field("_rightHandIKTargetParameters", _rightHandIKTargetParameters);
    v.Field("_alwaysFreeMoveEnabled", _alwaysFreeMoveEnabled);
    v.Field("_inputPenetrationCheckEnabled", _inputPenetrationCheckEnabled);
    v.Field("_extendEndOfMovableLineEnabled", _extendEndOfMovableLineEnabled);
    v.Field("_extendEndOfMovableLineLength", _extendEndOfMovableLineLength);
    v.Field("_interpLinePositionWithBeginMovePositionEnabled", _interpLinePositionWithBeginMovePositionEnabled);
    v.Field("_invalidInputVisualizerEnabled", _invalidInputVisualizerEnabled);
    v.Field("_lineMoverArgs", _lineMoverArgs);
    v.Field("_enemyAIControllerBehaviourScriptableObject", _enemyAIControllerBehaviourScriptableObject);
    v.Field("_destructibleVoxelDynamicMeshCacheTable", _destructibleVoxelDynamicMeshCacheTable);
    v.Field("_voxelMeshViewObjectShakeAnimationArgs", _voxelMeshViewObjectShakeAnimationArgs);
    v.Field("_allowHitStopFlagByWeaponEnabled", _allowHitStopFlagByWeaponEnabled);
    v.Field("_hitStopTimeData", _hitStopTimeData);
    v.Field("_characterHitStopData", _characterHitStopData);
    v.Field("_characterNockBackData", _characterNockBackData);
    v.Field("_facialExpressionBehaviour", _facialExpressionBehaviour);
    v.Field("_alwaysLookOtherSideCharacterEnabled", _alwaysLookOtherSideCharacterEnabled);
    v.Field("_characterSkinScriptableObject", _characterSkinScriptableObject);
    v.Field("_moveSettings", _moveSettings);
    v.Field("_weaponBreakableEnabled", _weaponBreakableEnabled);
    v.Field("_nakedWeaponAttackForceEnabled", _nakedWeaponAttackForceEnabled);
    v.Field("_weaponAttackingBoundsToggleWhenAttackEnabled", _weaponAttackingBoundsToggleWhenAttackEnabled);
    v.Field("_fixWeaponMoveAnchorCondition", _fixWeaponMoveAnchorCondition);
    v.Field("_weaponPointToTargetEnabled", _weaponPointToTargetEnabled);
    v.Field("_weaponTrailEnabled", _weaponTrailEnabled);
    v.Field("_weaponSelectEnabled", _weaponSelectEnabled);
    v.Field("_weaponDataScriptableObject", _weaponDataScriptableObject);
    v.Field("_weaponGunShootJointEnabled", _weaponGunShootJointEnabled);
    v.Field("_weaponGunShootNoticeEnabled", _weaponGunShootNoticeEnabled);
    // The perfect bonus, reward and unlock queries all read this asset and treat null as switched
    // off.
    v.Field("_unlockResourceScriptableObject", _unlockResourceScriptableObject);
    v.Field("_reinforcementDataScriptableObject", _reinforcementDataScriptableObject);
    v.Field("_cameraContrlllerInRootEnabled", _cameraContrlllerInRootEnabled);
    v.Field("_cameraControllerName", _cameraControllerName);
    v.Field("_gameSettingsBehaviour", _gameSettingsBehaviour);
    v.Field("_voxelParticleOptimizeEnabled", _voxelParticleOptimizeEnabled);
    v.Field("_uiBehaviourScriptableObject", _uiBehaviourScriptableObject);
    // The windows are kept as names and resolved by their loaders on request, whereas the sound
    // players and coin spawners further down are visited as prefab members.
    v.Field("_uiWeaponSelectWindowName", _uiWeaponSelectWindowName);
    v.Field("_uiToolContainerName", _uiToolContainerName);
    v.Field("_uiCharacterSkinSelectWindowName", _uiCharacterSkinSelectWindowName);
    v.Field("_uiUnlockCharacterSkinWindowName", _uiUnlockCharacterSkinWindowName);
    v.Field("_uiReinforcementSelectWindowName", _uiReinforcementSelectWindowName);
    v.Field("_uiUnlockIncreaseMoneyWindowName", _uiUnlockIncreaseMoneyWindowName);
    v.Field("_battleUIBehaviour", _battleUIBehaviour);
    v.Field("_resultUIBehaviour", _resultUIBehaviour);
    v.Field("_masterVolume", _masterVolume);
    v.Field("_uiFunctionSoundPlayerEnabled", _uiFunctionSoundPlayerEnabled);
    v.Field("_uiFunctionSoundPlayerPrefab", _uiFunctionSoundPlayerPrefab);
    v.Field("_playerDrawLineSoundPlayerEnabled", _playerDrawLineSoundPlayerEnabled);
    v.Field("_playerDrawLineSoundPlayerPrefab", _playerDrawLineSoundPlayerPrefab);
    v.Field("_characterMoveSoundEnabled", _characterMoveSoundEnabled);
    v.Field("_characterMoveSoundControllerPrefab", _characterMoveSoundControllerPrefab);
    v.Field("_coinSpawnerPrefab", _coinSpawnerPrefab);
    v.Field("_coinSpawnerForPerfectPrefab", _coinSpawnerForPerfectPrefab);
    v.Field("_moneyFunctionEnabled", _moneyFunctionEnabled);
    v.Field("_previewLevelName", _previewLevelName);
    // Order matters: a level's index is its place in this list, so inserting a name shifts every
    // level after it.
    v.Field("_levelNames", _levelNames);
}

} // namespace Game

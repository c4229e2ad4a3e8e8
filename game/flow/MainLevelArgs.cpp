// Main's record for each level load.
#include "game/flow/Main.h"

#include "engine/core/Template.h"
#include "game/behaviours/LineMoverArgs.h"
#include "game/behaviours/Sound/SoundController.h"
#include "game/fighters/CharacterArgs.h"
#include "game/fighters/CharacterHitStopData.h"
#include "game/fighters/CharacterIKMoveAttribute.h"
#include "game/fighters/CharacterNockBackData.h"
#include "game/fighters/CharacterPIDSettings.h"
#include "game/fighters/FacialExpressionBehaviour.h"
#include "game/fighters/IKTargetParameters.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/flow/AbTests.h"
#include "game/flow/LevelArgs.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayableManager.h"
#include "game/flow/SaveDataModel.h"
#include "game/hypercasual/SystemService.h"
#include "game/progression/CharacterSkinSelectManager.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/ReinforcementSelectManager.h"
#include "game/progression/UIManager.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"

namespace Game {

namespace {

// Gathers what a level needs into one LevelArgs: switches, prefabs and settings from the level
// table, the player's progress from the save record, and the managers Main holds. BuildLevelArgs
// drives it, passing the table to the free builders, which each fill one shared record and return
// it. Those records are made anew on each call, so two levels do not share one. The level manager,
// the table, the save record and AbTests are used without a null test, so all four must exist
// before the call.
bool IsReinforcementFunctionEnabled(const LevelListScriptableObject& table)
{
    // The pointer is tested first, so a table without reinforcement data reads as the function
    // being off instead of being dereferenced.
    return table.ReinforcementDataScriptableObject() &&
           table.ReinforcementDataScriptableObject()->ReinforcementFunctionEnabled();
}

std::shared_ptr<ParticipantControllerArgs> BuildParticipantControllerArgs(const LevelListScriptableObject& table,
                                                                          UIManager* uiManager)
{
    auto args = std::make_shared<ParticipantControllerArgs>();
    args->UIManager = uiManager;
    args->MoveSettings = table.MoveSettings();
    args->ExtendEndOfMovableLineEnabled = table.ExtendEndOfMovableLineEnabled();
    args->ExtendEndOfMovableLineLength = table.ExtendEndOfMovableLineLength();
    args->InterpLinePositionWithBeginMovePositionEnabled = table.InterpLinePositionWithBeginMovePositionEnabled();
    args->InvalidInputVisualizerEnabled = table.InvalidInputVisualizerEnabled();
    args->InputPenetrationCheckEnabled = table.InputPenetrationCheckEnabled();
    args->AlwaysFreeMoveEnabled = table.AlwaysFreeMoveEnabled();
    args->WeaponAttackingBoundsToggleWhenAttackEnabled = table.WeaponAttackingBoundsToggleWhenAttackEnabled();
    args->PlayerDrawLineSoundPlayerEnabled = table.PlayerDrawLineSoundPlayerEnabled();
    args->PlayerDrawLineSoundPlayerPrefab = table.PlayerDrawLineSoundPlayerPrefab();
    // The annotation has no switch of its own in the table; it follows the reinforcement function,
    // and so stays off when the table has no reinforcement data.
    args->UILevelAnnotationEnabled = IsReinforcementFunctionEnabled(table);
    return args;
}

std::shared_ptr<CharacterArgs> BuildCharacterArgs(const LevelListScriptableObject& table,
                                                  Vornik::HyperCasual::SystemService* systemService,
                                                  SoundController* soundController)
{
    auto args = std::make_shared<CharacterArgs>();
    args->SystemService = systemService;
    // Main owns the sound controller through a unique_ptr and lends only its address here, so the
    // record must not be used once Main has let go of it.
    args->SoundController = soundController;
    // This and the other make_shared lines below build a separate object from the table's value,
    // so the record points at its own settings object and not at the table's.
    args->CharacterPIDSettings = std::make_shared<CharacterPIDSettings>(table.CharacterPidSettings());
    args->ResolveOverlapBetweenCharactersEnabled = table.ResolveOverlapBetweenCharactersEnabled();
    args->WeaponBreakableEnabled = table.WeaponBreakableEnabled();
    args->WeaponTrailEnabled = table.WeaponTrailEnabled();
    args->CharacterHitStopData = std::make_shared<CharacterHitStopData>(table.CharacterHitStopData());
    args->CharacterNockBackData = std::make_shared<CharacterNockBackData>(table.CharacterNockBackData());
    args->FacialExpressionBehaviour = std::make_shared<FacialExpressionBehaviour>(table.FacialExpressionBehaviour());
    args->PlayerWeaponExtendBoundsEnabled = table.PlayerWeaponExtendBoundsEnabled();
    args->PlayerWeaponStretchBoundsEnabled = table.PlayerWeaponStretchBoundsEnabled();
    args->EnemyWeaponExtendBoundsEnabled = table.EnemyWeaponExtendBoundsEnabled();
    args->EnemyWeaponStretchBoundsEnabled = table.EnemyWeaponStretchBoundsEnabled();
    args->NakedWeaponAttackForceEnabled = table.NakedWeaponAttackForceEnabled();
    args->RightHandIKShakeEnabled = table.RightHandIKShakeEnabled();
    args->RightHandIKMoveAttribute = std::make_shared<CharacterIKMoveAttribute>(table.RightHandIKMoveAttribute());
    args->WeaponGunShootJointEnabled = table.WeaponGunShootJointEnabled();
    args->WeaponGunShootNoticeEnabled = table.WeaponGunShootNoticeEnabled();
    args->FixWeaponMoveAnchorCondition = table.FixWeaponMoveAnchorCondition();
    args->AlwaysLookOtherSideCharacterEnabled = table.AlwaysLookOtherSideCharacterEnabled();
    args->WeaponPointToTargetEnabled = table.WeaponPointToTargetEnabled();
    args->CharacterMoveSoundEnabled = table.CharacterMoveSoundEnabled();
    args->CharacterMoveSoundControllerPrefab = table.CharacterMoveSoundControllerPrefab();
    args->HeadFlyToCameraWhenBrokenEnabled = table.HeadFlyToCameraWhenBrokenEnabled();
    // These parameters are optional in the table. When the pointer is null the field keeps
    // whatever CharacterArgs was constructed with; otherwise the pointed-to value is copied into a
    // new object.
    if (const IKTargetParameters* parameters = table.RightHandIKTargetParameters()) {
        args->RightHandIKTargetParameters = std::make_shared<IKTargetParameters>(*parameters);
    }
    // Each level's own copy: what one level changes never reaches the next.
    args->LineMoverArgs = std::make_shared<LineMoverArgs>(table.LineMoverArgs().Clone());
    return args;
}

std::shared_ptr<DestructibleVoxelRagdollArgs> BuildDestructibleVoxelRagdollArgs(const LevelListScriptableObject& table)
{
    auto args = std::make_shared<DestructibleVoxelRagdollArgs>();
    args->VoxelParticleOptimizeEnabled = table.VoxelParticleOptimizeEnabled();
    args->ChainDestructibleChildBonesEnabled = table.ChainDestructibleChildBonesEnabled();
    args->ChainDestructibleSiblingsPartsEnabled = table.ChainDestructibleSiblingsPartsEnabled();
    args->ChainDestructibleSiblingsPartsThreshold = table.ChainDestructibleSiblingsPartsThreshold();
    // The record drops the VoxelParts prefix that the table uses for the pseudo-physics switch and
    // its parameters; both must be taken from the same pair of table entries.
    args->PseudoPhysicsEnabled = table.VoxelPartsPseudoPhysicsEnabled();
    args->PseudoPhysicsParameters = table.VoxelPartsPseudoPhysicsParameters();
    args->ObjectShakeAnimationArgs = table.VoxelMeshViewObjectShakeAnimationArgs();
    return args;
}

} // namespace

LevelArgs Main::BuildLevelArgs() const
{
    // Held by reference for the whole call and dereferenced without a test, so the level manager
    // must already have its table.
    const std::shared_ptr<LevelListScriptableObject>& table = _levelManager->LevelList();
    LevelArgs args;
    args.CurrentLevelIndex = _userSaveData->TotalLevelIndex;
    args.PlayableManager = _playableManager;
    args.LevelList = table;
    // Only the address is passed on, here and to BuildCharacterArgs below; ownership stays with
    // Main.
    args.SoundController = _soundController.get();
    args.UiManager = _uiManager;
    // The flag, Main's own camera entity and the prefab are all handed over whatever the flag
    // says. The choice between entity and prefab is not made here, so whoever reads the record has
    // to consult the flag.
    args.CameraControllerEntityInjectionEnabled = table->CameraControllerInRootEnabled();
    args.CameraControllerEntity = _cameraControllerEntity;
    args.CameraControllerPrefab = table->LoadCameraControllerPrefab();
    args.HitStopTimeData = table->HitStopTimeData();
    // The spawner record is a direct member of LevelArgs, not a shared record, so just this field
    // is set and its others keep their constructed values.
    args.ParticipantControllerSpawnerArgs.CharacterType = table->CharacterType();
    // The builder takes a plain pointer, hence Get(), while args.UiManager above receives the
    // reference object itself.
    args.ParticipantControllerArgs = BuildParticipantControllerArgs(*table, _uiManager.Get());
    args.EnemyAIControllerBehaviourScriptableObject = table->EnemyAIControllerBehaviourScriptableObject();
    args.DestructibleVoxelRagdollArgs = BuildDestructibleVoxelRagdollArgs(*table);
    args.CharacterArgs = BuildCharacterArgs(*table, _systemService.Get(), _soundController.get());
    args.CharacterSkinScriptableObject = table->CharacterSkinScriptableObject();
    args.UnlockResourceScriptableObject = table->UnlockResourceScriptableObject();
    args.AttackSettingsDataList = table->AttackSettingsDataList();
    args.DurabilitySettingsDataList = table->DurabilitySettingsDataList();
    args.WeaponSelectManager = _weaponSelectManager;
    args.CharacterSkinSelectManager = _characterSkinSelectManager;
    args.ReinforcementSelectManager = _reinforcementSelectManager;
    // Passed on even when it is null; the null case has already been turned into a switched-off
    // annotation by BuildParticipantControllerArgs.
    args.ReinforcementDataScriptableObject = table->ReinforcementDataScriptableObject();
    args.WeaponDataScriptableObject = table->WeaponDataScriptableObject();
    args.CoinSpawnerPrefab = table->CoinSpawnerPrefab();
    args.CoinSpawnerForPerfectPrefab = table->CoinSpawnerForPerfectPrefab();
    args.ExplanationBeforeBattleEnabled = table->ExplanationBeforeBattleEnabled();
    args.ExplanationPromptEnabled = table->ExplanationPromptEnabled();
    args.ExplanationHandEnabled = table->ExplanationHandEnabled();
    args.ExplanationLineEnabled = table->ExplanationLineEnabled();
    // This one comes from the A/B test object and not from the table, so players on the same table
    // can get different values.
    args.LevelIndexViewVersion = _abTests->LvIndexViewVersion();
    // From here on the values come from the player's save record as it stands at this moment. A
    // caller that moves the level position, or changes the skin, weapon or upgrade levels, must do
    // so before building the record.
    args.TotalLevelIndex = _userSaveData->TotalLevelIndex;
    args.InitialPlayerSkinId = _userSaveData->CurrentSkinId;
    args.InitialPlayerMainWeaponId = _userSaveData->CurrentWeaponId;
    args.PlayerLifeLevel = _userSaveData->LifeLevel;
    args.PlayerPowerLevel = _userSaveData->PowerLevel;
    // Returned by value: the caller owns the record, and the shared pointers in it keep the
    // sub-records alive after this function ends.
    return args;
}

} // namespace Game

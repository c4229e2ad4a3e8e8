// The level's money, coin bursts and selection windows.
#include "game/flow/Level.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/UI/LevelResultUIAnimation.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/CameraController.h"
#include "game/flow/CoinSpawner.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/progression/CharacterSkinSelectManager.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/ReinforcementSelectManager.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace Game {

using Utilities::LoggerProxy;

namespace {

// Below this squared length a dead body recorded no position of its last parts.
constexpr float NoAveragePositionSqrLength = 1e-10f;
// The perfect bonus starts this far along the camera ray through the perfect mark, then is lowered
// by the drop in world y. A ray from (0, 10, 0) along (0, 0, 1) gives (0, 10, 15), lowered to (0,
// 8.5, 15).
constexpr float PerfectCoinsDistance = 15.0f;
constexpr float PerfectCoinsDrop = 1.5f;

} // namespace

// Each death gets its own routine, so fighters who fall together pay out without waiting for one
// another. With no level list, or with money switched off, nothing starts.
void Level::OnEnemyCharacterDied(CharacterBase* character)
{
    if (_levelList && _levelList->MoneyFunctionEnabled()) {
        engine::StartRoutine(*this, CoGetMoneyFromEnemyDeath(character));
    }
}

// The record is credited before a coin exists, so the coins are display only and a missing coin
// template costs the player nothing. Everything needed from the character is read before the wait
// at the end.
engine::Routine Level::CoGetMoneyFromEnemyDeath(CharacterBase* character)
{
    if (!_unlockResourceScriptableObject || !_userSaveData) {
        LoggerProxy::LogError("[Level.CoGetMoneyForEnemyDeath] no economy table or player record");
        co_return;
    }
    const float enemySize = character->RelativeScaleWithDefault();
    // With reinforcement on, the pay depends on the total level index as well as on the enemy's
    // size; otherwise on the size alone.
    const bool byLevel =
        _reinforcementDataScriptableObject && _reinforcementDataScriptableObject->ReinforcementFunctionEnabled();
    const std::int32_t amount =
        byLevel ? _unlockResourceScriptableObject->CalculateMoneyFromEnemyKill(_userSaveData->TotalLevelIndex, enemySize)
                : _unlockResourceScriptableObject->CalculateMoneyFromEnemySize(enemySize);
    SaveDataUtilities::SaveData([&] { _userSaveData->AddMoney(amount); });
    LoggerProxy::Log("[Level.CoGetMoneyForEnemyDeath] Got " + std::to_string(amount) +
                     " money for defeating enemy. Total money: " + std::to_string(_userSaveData->Money));
    // The spine is the fallback start. A recorded average replaces it unless its squared length is
    // under the limit: a zero vector gives 0 and keeps the spine, while one of length 0.001 gives
    // 1e-6 and is used.
    engine::Vector3 start = character->SpinePosition();
    if (DestructibleVoxelSkinnedMesh* body = character->ControlDestructibleVoxelSkinnedMesh()) {
        const engine::Vector3& average = body->AveragePartsPositionWhenDead();
        if (average.SqrMagnitude() >= NoAveragePositionSqrLength) {
            start = average;
        }
    }
    co_await SpawnCoin(_coinSpawnerPrefab, amount, start, amount, PlayerSpineTransform(), true);
}

// The coins fly to whoever broke the box, but only a box broken by the player adds money to the
// record. The same flag goes on to the spawner.
engine::Routine Level::CoGetMoneyByTreasureBox(GimmickTreasureBox* treasureBox)
{
    if (!_unlockResourceScriptableObject || !_userSaveData) {
        LoggerProxy::LogError("[Level.CoGetMoneyByTreasureBox] no economy table or player record");
        co_return;
    }
    const std::int32_t amount = _unlockResourceScriptableObject->CalculateTreasureBoxMoney(_userSaveData->TotalLevelIndex);
    const bool isPlayer = IsPlayerBrokeGimmick(*treasureBox);
    if (isPlayer) {
        SaveDataUtilities::SaveData([&] { _userSaveData->AddMoney(amount); });
    }
    // The credit is already saved here, so a player's money stays even if no character can be
    // named as the causer. The cast also gives null for a causer that is not a character, and then
    // no coins appear.
    const DamageData* damage = treasureBox->DeadDamageData();
    auto* causer = damage ? dynamic_cast<CharacterBase*>(damage->CauserObject.Get()) : nullptr;
    if (causer == nullptr) {
        co_return;
    }
    // A causer without a spine body leaves the target null, and the burst is still spawned.
    engine::Transform* chaseTarget = causer->SpineRigidbody() ? causer->SpineRigidbody()->GetTransform() : nullptr;
    LoggerProxy::Log("[Level.CoGetMoneyByTreasureBox] Treasure box broken by: " +
                     (causer->Name().empty() ? std::string("Unknown") : causer->Name()));
    LoggerProxy::Log("[Level.CoGetMoneyByTreasureBox] Got " + std::to_string(amount) +
                     ". Total money: " + std::to_string(_userSaveData->Money));
    co_await SpawnCoin(_coinSpawnerPrefab, amount, treasureBox->AnchorPosition(), amount, chaseTarget, isPlayer);
}

// Shows the perfect bonus as coins flying to the player. It does not add the bonus to the record.
engine::Routine Level::SpawnCoinWhenPerfect()
{
    engine::Transform* chaseTarget = PlayerSpineTransform();
    engine::Camera* camera = CameraEntity();
    const UIToolContainer* toolBar = _uiManager ? _uiManager->UIToolContainer() : nullptr;
    const auto* perfectMark = toolBar ? toolBar->PerfectLevelAnimation() : nullptr;
    if (camera == nullptr || perfectMark == nullptr || !_unlockResourceScriptableObject) {
        LoggerProxy::LogError("[Level.SpawnCoinWhenPerfect] no camera, perfect mark or economy table");
        co_return;
    }
    // The mark's position goes to the screen and back out as a ray, so the coins start in line
    // with the mark as the fight camera sees it, before the drop is applied.
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(perfectMark->GetTransform()->Position());
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::Vector3 start = ray.origin + ray.Direction() * PerfectCoinsDistance;
    start.y -= PerfectCoinsDrop;
    const std::int32_t bonus = _unlockResourceScriptableObject->PerfectBonusAmount();
    co_await SpawnCoin(_coinSpawnerForPerfectPrefab, bonus, start, bonus, chaseTarget, true);
}

// The template and position are taken by value because a coroutine keeps its own copies of such
// parameters. The template therefore stays alive across the wait, whatever the caller does with
// its pointer.
engine::Routine Level::SpawnCoin(std::shared_ptr<CoinSpawner> coinSpawnerPrefab, std::int32_t addMoney,
                                 engine::Vector3 position, std::int32_t moneyAmount, engine::Transform* chaseTarget,
                                 bool isPlayer)
{
    if (!coinSpawnerPrefab) {
        LoggerProxy::LogError("[Level.SpawnCoin] " + GetGameObject()->Name() + ": no coin spawner template");
        co_return;
    }
    // Each burst gets its own spawner under the level's transform, so bursts that overlap do not
    // share state.
    CoinSpawner* spawner = engine::Instantiate(*coinSpawnerPrefab, GetTransform());
    spawner->Initialize(isPlayer);
    // Both handlers are subscribed before the coins are spawned, so even the earliest arrival is
    // reported.
    spawner->OnAllCoinsReached.Subscribe(this, &Level::OnAllCoinsReachedHandler);
    spawner->OnCoinReached.Subscribe(this, &Level::OnCoinReachedHandler);
    _coinSpawners.push_back(spawner);
    co_await spawner->SpawnCoinsAtPosition(addMoney, position, moneyAmount, chaseTarget);
}

// The money display moves on the first coin of a player's burst, not once per coin. Later coins,
// and coins flagged as not the player's, stop at the test.
void Level::OnCoinReachedHandler(std::int64_t addValue, std::int64_t deltaValue, bool isFirstCoin, bool isPlayer)
{
    if (!isFirstCoin || !isPlayer) {
        return;
    }
    LoggerProxy::Log("[Level.OnCoinReached] exec ui add money display: " + std::to_string(addValue) + ", " +
                     std::to_string(deltaValue));
    if (_uiManager) {
        _uiManager->AddMoneyDisplay(addValue, true, true);
    }
}

// Only logs: the end of a burst changes neither the record nor the display.
void Level::OnAllCoinsReachedHandler(std::int64_t totalCoins)
{
    LoggerProxy::Log("[Level.OnAllCoinsReached] All " + std::to_string(totalCoins) + " coins have reached");
}

// Needs the record, economy table, level list, player and managers to be set. The fight is paused
// before the window opens, and the camera is stopped only once the opening routine has finished.
engine::Routine Level::CoOpenWeaponSelectWindow()
{
    SetTimeScaleForSelectWindow();
    SaveDataModel& record = *_userSaveData;
    const UnlockResourceScriptableObject& economy = *_unlockResourceScriptableObject;
    const auto rewardable = economy.GetRewardableWeaponIds();
    // This list and the rewardable one live in the coroutine's frame, so the address passed below
    // stays valid while the window is opening.
    const auto purchasable = economy.GetPurchasableWeaponIds(record.TotalLevelIndex, &record.UnlockedWeaponIds);
    const bool moneyEnabled = _levelList->MoneyFunctionEnabled();
    _weaponSelectManager->UpdateStatus(record.CurrentWeaponId, record.UnlockedWeaponIds, rewardable,
                                       economy.UnlockWeaponByRewardEnabled(), moneyEnabled, &purchasable);
    _uiManager->ResetToolContainerButtonStates();
    _uiManager->HideWeaponResourceNotificationBadge();
    PauseFighters();
    // The badge is cleared in the record as well as in the UI; otherwise the next start would show
    // it again from the saved flag.
    SaveDataUtilities::SaveData([&] { record.HasNewPurchasableWeaponBadge = false; });
    // The status update above used the weapon saved in the record; the window gets the one the
    // player's fighter holds now.
    co_await _weaponSelectManager->CoOpenSelectWindow(
        CameraEntity(), _playerController->ControlCharacter()->CurrentMainWeaponId(), record.UnlockedWeaponIds,
        rewardable, economy.UnlockWeaponByRewardEnabled(), moneyEnabled, &purchasable);
    AfterSelectWindowOpened();
}

// Follows the same order as the weapon window, with skins: time scale, button status, badge,
// pause, then the opening wait.
engine::Routine Level::CoOpenCharacterSelectWindow()
{
    SetTimeScaleForSelectWindow();
    SaveDataModel& record = *_userSaveData;
    const UnlockResourceScriptableObject& economy = *_unlockResourceScriptableObject;
    const auto rewardable = economy.GetRewardableCharacterSkinIds();
    const bool moneyEnabled = _levelList->MoneyFunctionEnabled();
    const auto purchasableForButtons =
        economy.GetPurchasableCharacterSkinIds(record.TotalLevelIndex, &record.OwnedSkinDataList);
    _characterSkinSelectManager->UpdateStatus(record.CurrentSkinId, record.OwnedSkinDataList, rewardable,
                                              economy.UnlockCharacterSkinByRewardEnabled(), moneyEnabled,
                                              &purchasableForButtons);
    _uiManager->ResetToolContainerButtonStates();
    _uiManager->HideCharacterSkinResourceNotificationBadge();
    PauseFighters();
    // Clears the saved flag to match the hidden badge, so it does not return at the next start.
    SaveDataUtilities::SaveData([&] { record.HasNewPurchasableSkinBadge = false; });
    const auto purchasable = economy.GetPurchasableCharacterSkinIds(record.TotalLevelIndex, &record.OwnedSkinDataList);
    co_await _characterSkinSelectManager->CoOpenSelectWindow(CameraEntity(), _playerController->SkinId(),
                                                             record.OwnedSkinDataList, rewardable,
                                                             economy.UnlockCharacterSkinByRewardEnabled(),
                                                             moneyEnabled, &purchasable);
    AfterSelectWindowOpened();
}

// Takes no id lists and has no badge to clear; the manager is given only the camera.
engine::Routine Level::CoOpenReinforcementSelectWindow()
{
    SetTimeScaleForSelectWindow();
    _uiManager->ResetToolContainerButtonStates();
    PauseFighters();
    co_await _reinforcementSelectManager->CoOpenSelectWindow(CameraEntity());
    AfterSelectWindowOpened();
}

// Undoes what opening did: the camera brain runs again, the window closes, and last the time scale
// and the fighters come back.
void Level::CloseWeaponSelectWindowAndUnlockResourceWindow()
{
    SetBrainEnabled(true);
    _weaponSelectManager->CloseSelectWindowAndUnlockResourceWindow();
    RestoreFightAfterSelectWindow();
}

void Level::CloseCharacterSkinSelectWindowAndCloseUnlockResourceWindow()
{
    SetBrainEnabled(true);
    _characterSkinSelectManager->CloseSelectWindowAndUnlockResourceWindow();
    RestoreFightAfterSelectWindow();
}

void Level::CloseReinforcementSelectWindowAndCloseUnlockResourceWindow()
{
    SetBrainEnabled(true);
    _reinforcementSelectManager->CloseSelectWindowAndUnlockResourceWindow();
    RestoreFightAfterSelectWindow();
}

// A window opened during a hit stop gives the lowered scale back when it closes.
void Level::SetTimeScaleForSelectWindow()
{
    // Must be read before the write below. A scale of 0.2 is kept here while the window runs at
    // 1.0. There is one field for all three windows, so one must close before the next opens, or
    // 1.0 would replace the 0.2.
    _timeScaleWhenOpenedResourceSelectWindow = engine::Time::TimeScale();
    engine::Time::SetTimeScale(1.0f);
}

void Level::AfterSelectWindowOpened()
{
    // The camera stays where it is while the window is open.
    SetBrainEnabled(false);
    SoundUtilities::PlayFunctionSe();
}

// The time scale is put back before the fighters resume, so they move on at the speed they were
// paused at.
void Level::RestoreFightAfterSelectWindow()
{
    engine::Time::SetTimeScale(_timeScaleWhenOpenedResourceSelectWindow);
    ResumeFighters();
}

// Does nothing without a camera controller or brain, so windows open and close the same way in a
// level that has none.
void Level::SetBrainEnabled(bool enabled)
{
    if (engine::CameraBrain* brain = _cameraController ? _cameraController->Brain() : nullptr) {
        brain->SetEnabled(enabled);
    }
}

// Null without a camera controller. The perfect bonus tests for that; the select windows pass the
// result on as it is.
engine::Camera* Level::CameraEntity() const { return _cameraController ? _cameraController->CameraEntity() : nullptr; }

} // namespace Game

/*
 * Fills the weapon selection list and carries out what happens when a weapon is chosen, unlocked
 * or announced. Initialize joins two tables: the unlock table gives the order, costs and unlock
 * levels, and the weapon table gives labels and thumbnails. The base class receives the finished
 * list, along with the ids and switches that the caller supplies. The later handlers write to the
 * save data through SaveDataUtilities, and a newly chosen weapon is also handed to the player
 * controller.
 */
#include "game/progression/WeaponSelectManager.h"

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIUnlockWeaponWindow.h"
#include "game/progression/UIWeaponSelectWindow.h"
#include "game/progression/UnlockResourceScriptableObject.h"

namespace Game {

void WeaponSelectManager::Initialize(UIManager* uiManager, BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer,
                                     std::shared_ptr<WeaponDataScriptableObject> weaponDataScriptableObject,
                                     std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject,
                                     const std::string& currentItemId, const IdList& unlockedItemIds,
                                     const IdList& rewardableIds, bool moneyUnlockFunctionEnabled,
                                     const IdList* moneyUnlockableIds, std::int32_t currentClearedLevelCount)
{
    // The parameters are empty once moved from, so the code below has to use the members. The
    // unlock table's member is inherited from the base class.
    _weaponDataScriptableObject = std::move(weaponDataScriptableObject);
    _unlockResourceScriptableObject = std::move(unlockResourceScriptableObject);
    std::vector<SelectResourceItemViewInfo> items;
    // Both tables are needed to build a row. If either is missing, the list stays empty and the
    // base class is still initialized.
    if (_unlockResourceScriptableObject && _weaponDataScriptableObject) {
        for (const std::string& id : _unlockResourceScriptableObject->GetOrderedWeaponIds()) {
            const WeaponData* weapon = _weaponDataScriptableObject->GetWeaponData(id, false);
            if (weapon == nullptr) {
                continue;
            }
            // A weapon with no unlock row, as the default weapon may be, gets cost 0 and level -1
            // here.
            items.emplace_back(weapon->Id, weapon->Label, weapon->DefaultThumbnail, weapon->SelectIconScale,
                               weapon->SelectIconOffset, _unlockResourceScriptableObject->GetWeaponMoneyCost(id),
                               _unlockResourceScriptableObject->GetWeaponUnlockLevel(id));
        }
    }
    // Without an unlock table, unlocking by reward counts as switched off.
    const bool rewardEnabled =
        _unlockResourceScriptableObject && _unlockResourceScriptableObject->UnlockWeaponByRewardEnabled();
    // Comes last because it takes the finished item list. The windows are passed as null when
    // there is no UI manager.
    ResourceSelectManagerBase::Initialize(uiManager, uiManager ? uiManager->WeaponSelectWindow() : nullptr,
                                          uiManager ? uiManager->UnlockWeaponWindow() : nullptr, blurredSceneRenderer,
                                          items, currentItemId, unlockedItemIds, rewardableIds, rewardEnabled,
                                          moneyUnlockFunctionEnabled, moneyUnlockableIds, currentClearedLevelCount);
}

// Compares the selection with the weapon the player controller reports, not with the id in the
// save data.
bool WeaponSelectManager::IsSameCurrentItemId(const PlayerController& playerController) const
{
    return _currentSelectedItemId == playerController.WeaponId();
}

void WeaponSelectManager::OnUpdateCurrentUserItem(SaveDataModel& userSaveData, PlayerController& playerController,
                                                  const std::string& id)
{
    // Changes both the saved choice and the live player, since updating only one would leave them
    // disagreeing. The lambda holds references to the arguments, so it must not be kept beyond
    // this call.
    SaveDataUtilities::SaveData([&userSaveData, &id] { userSaveData.CurrentWeaponId = id; });
    playerController.ChangeWeapon(id);
}

// Only records the weapon as unlocked. It neither selects nor equips it; that is left to
// OnUpdateCurrentUserItem.
void WeaponSelectManager::OnGetRewardedItem(Vornik::HyperCasual::SystemService& /*systemService*/,
                                            SaveDataModel& userSaveData, const std::string& id)
{
    SaveDataUtilities::SaveData([&userSaveData, &id] { userSaveData.AddUnlockedWeapon(id); });
}

void WeaponSelectManager::OnGetMoneyUnlockedItem(Vornik::HyperCasual::SystemService& systemService,
                                                 SaveDataModel& userSaveData, const std::string& id)
{
    // A bought weapon is recorded just like a rewarded one. No money is taken here, so the charge
    // has to be made elsewhere.
    OnGetRewardedItem(systemService, userSaveData, id);
}

std::int32_t WeaponSelectManager::GetItemMoneyCost(const std::string& id) const
{
    return _unlockResourceScriptableObject ? _unlockResourceScriptableObject->GetWeaponMoneyCost(id) : 0;
}

void WeaponSelectManager::ShowUnlockResourceWindow(const std::string& id)
{
    // The sound plays even when the weapon is unknown or there is no UI manager, in which case no
    // window opens.
    SoundUtilities::PlayFunctionSe();
    const WeaponData* weapon = _weaponDataScriptableObject ? _weaponDataScriptableObject->GetWeaponData(id, false) : nullptr;
    if (weapon != nullptr && _uiManager) {
        _uiManager->ShowUnlockWeaponWindow(nullptr, weapon->DefaultThumbnail, weapon->Label, true,
                                           engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    }
}

void WeaponSelectManager::Fields(engine::FieldVisitor& v)
{
    ResourceSelectManagerBase::Fields(v);
    // Only the weapon table is added here, because it is the one data member this class declares
    // itself.
    v.Field("_weaponDataScriptableObject", _weaponDataScriptableObject);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::WeaponSelectManager);

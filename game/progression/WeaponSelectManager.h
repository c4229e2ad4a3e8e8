/*
 * Adapts the shared selection logic of the base class to weapons by overriding its hooks for
 * choosing, unlocking, pricing and announcing an item. The Initialize declared here should be used
 * rather than the inherited one, as it stores the two tables that the hooks read.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/progression/ResourceSelectManagerBase.h"

namespace Game {

// A forward declaration is enough, since the class only holds and passes shared pointers to this
// type.
class WeaponDataScriptableObject;

// The weapon window's model.
class WeaponSelectManager : public ResourceSelectManagerBase {
public:
    using ResourceSelectManagerBase::Initialize;
    // Catalogue rows the weapon catalogue does not know get no button.
    void Initialize(UIManager* uiManager, BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer,
                    std::shared_ptr<WeaponDataScriptableObject> weaponDataScriptableObject,
                    std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject,
                    const std::string& currentItemId, const IdList& unlockedItemIds, const IdList& rewardableIds,
                    bool moneyUnlockFunctionEnabled, const IdList* moneyUnlockableIds,
                    std::int32_t currentClearedLevelCount);

    bool IsSameCurrentItemId(const PlayerController& playerController) const override;
    void OnUpdateCurrentUserItem(SaveDataModel& userSaveData, PlayerController& playerController,
                                 const std::string& id) override;
    void OnGetRewardedItem(Vornik::HyperCasual::SystemService& systemService, SaveDataModel& userSaveData,
                           const std::string& id) override;
    void ShowUnlockResourceWindow(const std::string& id) override;
    std::int32_t GetItemMoneyCost(const std::string& id) const override;
    // Does the same as OnGetRewardedItem, so a change to how unlocks are recorded there covers
    // both ways of getting a weapon.
    void OnGetMoneyUnlockedItem(Vornik::HyperCasual::SystemService& systemService, SaveDataModel& userSaveData,
                                const std::string& id) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    // May be null; the item list is then empty and no unlock window is shown.
    std::shared_ptr<WeaponDataScriptableObject> _weaponDataScriptableObject;
};

} // namespace Game

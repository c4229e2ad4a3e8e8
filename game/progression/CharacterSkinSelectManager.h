/*
 * Specializes the shared selection manager for skins. This class adds the skin catalogue and the
 * skin-specific steps, while the current selection, the UI manager and the unlock asset are
 * inherited members. Initialize supplies both assets, so it comes before the other calls.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/progression/ResourceSelectManagerBase.h"

namespace Game {

// A forward declaration is enough for the shared_ptr below and spares includers the catalogue's
// header.
class CharacterSkinScriptableObject;

// The skin window's model.
class CharacterSkinSelectManager : public ResourceSelectManagerBase {
public:
    using ResourceSelectManagerBase::Initialize;
    // Ids the skin catalogue does not know get no button.
    void Initialize(UIManager* uiManager, BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer,
                    std::shared_ptr<CharacterSkinScriptableObject> skinDataScriptableObject,
                    std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject,
                    const std::string& currentItemId, const IdList& unlockedItemIds,
                    const IdList& rewardableItemIds, bool unlockItemByRewardEnabled,
                    bool moneyUnlockFunctionEnabled, const IdList* moneyUnlockableIds,
                    std::int32_t currentClearedLevelCount);

    bool IsSameCurrentItemId(const PlayerController& playerController) const override;
    // Changes the player's skin and the saved id together; ownership of the id is not checked
    // here.
    void OnUpdateCurrentUserItem(SaveDataModel& userSaveData, PlayerController& playerController,
                                 const std::string& id) override;
    void OnGetRewardedItem(Vornik::HyperCasual::SystemService& systemService, SaveDataModel& userSaveData,
                           const std::string& id) override;
    // Shows the skin's thumbnail only; it neither grants nor selects the skin.
    void ShowUnlockResourceWindow(const std::string& id) override;
    std::int32_t GetItemMoneyCost(const std::string& id) const override;
    void OnGetMoneyUnlockedItem(Vornik::HyperCasual::SystemService& systemService, SaveDataModel& userSaveData,
                                const std::string& id) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    // Shared ownership keeps the catalogue alive as long as this manager holds it.
    std::shared_ptr<CharacterSkinScriptableObject> _characterSkinScriptableObject;
};

} // namespace Game

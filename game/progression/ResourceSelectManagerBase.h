#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/progression/ResourceManagerBase.h"
#include "game/progression/SelectResourceItemViewInfo.h"

namespace engine {
class Camera;
class RenderTexture;
}

namespace Vornik::HyperCasual {
class SystemService;
}

namespace Game {

class PlayerController;
class SaveDataModel;
class UIResourceSelectWindowBase;
class UISelectResourceItemButton;
class UIUnlockResourceWindow;
class UnlockResourceScriptableObject;

// The model behind a selection window of weapons or skins: a click equips an owned item,
// buys one on sale or unlocks one offered for a rewarded advertisement; every unlock is
// confirmed by an unlock window and never equips the item.
class ResourceSelectManagerBase : public ResourceManagerBase {
public:
    using IdList = std::vector<std::string>;

    // How long a reward waits for an advertisement to be ready, in unscaled seconds.
    static constexpr float RewardedReadyTimeout = 10.0f;

    bool NeedsCloseSelectWindow() const override;
    virtual void Initialize(UIManager* uiManager, UIResourceSelectWindowBase* uiResourceSelectWindowBase,
                            UIUnlockResourceWindow* uiUnlockResourceWindow,
                            BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer,
                            const std::vector<SelectResourceItemViewInfo>& table, const std::string& currentItemId,
                            const IdList& unlockedItemIds, const IdList& rewardableIds,
                            bool unlockItemByRewardEnabled, bool moneyUnlockFunctionEnabled,
                            const IdList* purchasableIds, std::int32_t currentClearedLevelCount);
    // The base of each of these throws engine::ProgrammingError; the concrete managers answer.
    virtual bool IsSameCurrentItemId(const PlayerController& playerController) const;
    virtual void OnUpdateCurrentUserItem(SaveDataModel& userSaveData, PlayerController& playerController,
                                         const std::string& id);
    virtual void OnGetRewardedItem(Vornik::HyperCasual::SystemService& systemService, SaveDataModel& userSaveData,
                                   const std::string& id);
    virtual void ShowUnlockResourceWindow(const std::string& id);
    virtual std::int32_t GetItemMoneyCost(const std::string& id) const;
    virtual void OnGetMoneyUnlockedItem(Vornik::HyperCasual::SystemService& systemService,
                                        SaveDataModel& userSaveData, const std::string& id);

    engine::Routine CoOpenSelectWindow(engine::Camera* sceneCamera, const std::string& currentItemId,
                                       const IdList& unlockedItemIds, const IdList& rewardableItemIds,
                                       bool unlockItemByRewardEnabled, bool moneyUnlockFunctionEnabled,
                                       const IdList* purchasableIds);
    void UpdateStatus(const std::string& currentItemId, const IdList& unlockedItemIds,
                      const IdList& rewardableItemIds, bool unlockItemByRewardEnabled,
                      bool moneyUnlockFunctionEnabled, const IdList* purchasableIds);
    void ManualUpdate(PlayerController& playerController, bool unlockItemByRewardEnabled, bool rewardedReady,
                      std::int64_t currentMoney);
    void CloseSelectWindowAndUnlockResourceWindow();
    engine::Routine CoGetItemByReward(engine::Ref<UISelectResourceItemButton> button);
    engine::Routine CoGetItemByMoney(engine::Ref<UISelectResourceItemButton> button);

    const std::string& CurrentSelectedItemId() const { return _currentSelectedItemId; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    std::shared_ptr<UnlockResourceScriptableObject> _unlockResourceScriptableObject;
    std::string _currentSelectedItemId;
    engine::Ref<UIResourceSelectWindowBase> _uiResourceSelectWindowBase;
    engine::Ref<UIUnlockResourceWindow> _uiUnlockResourceWindow;
    std::string _prevSelectedItemId;

private:
    void SelectOwnedItem(PlayerController& playerController, const std::string& id);
    // The unlock window, until one of its close buttons is clicked.
    engine::Routine CoConfirmUnlock(std::string id);
};

} // namespace Game

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "game/progression/UIResourceWindowBase.h"

namespace Game {

// A selection window: one item button per record, each in the state the ownership lists give.
class UIResourceSelectWindowBase : public UIResourceWindowBase {
public:
    using IdList = std::vector<std::string>;

    using UIResourceWindowBase::Initialize;
    // No purchasable list (null) makes nothing purchasable.
    virtual void Initialize(const std::vector<SelectResourceItemViewInfo>& table, const std::string& currentId,
                            const IdList& unlockedIds, const IdList& rewardableIds,
                            engine::RenderTexture* backgroundRenderTexture, bool unlockItemByRewardEnabled,
                            bool moneyUnlockFunctionEnabled, const IdList* purchasableIds,
                            std::int32_t currentClearedLevelCount);
    // The previous item's button goes DisActive, then the current one Active.
    virtual void SetSelected(const std::string& currentId, const std::string& prevId);
    virtual void OnActiveButton(const ButtonInfo& buttonInfo);
    // Applied from the last button to the first.
    virtual void UpdateButtonsState(const std::string& currentId, const IdList& unlockedIds,
                                    const IdList& rewardableIds, bool unlockItemByRewardEnabled,
                                    bool moneyUnlockFunctionEnabled, const IdList* purchasableIds);

    // Rebuilds the buttons under the carousel in the records' order.
    void SetData(const std::vector<SelectResourceItemViewInfo>& list, const std::string& currentItemId,
                 const IdList& unlockedItemIds, const IdList& rewardableItemIds, bool unlockItemByRewardEnabled,
                 bool moneyUnlockFunctionEnabled, const IdList* purchasableIds,
                 std::int32_t currentClearedLevelCount);
    // The first button of that id; nothing when there is none.
    void FindButtonAndSetState(const std::string& id, UISelectResourceItemButton::State buttonState);
    void SetButtonState(const ButtonInfo& buttonInfo, UISelectResourceItemButton::State state);
    // Brings the item's button into the scroll view, when both exist.
    void ScrollTo(const std::string& itemId);
    void ShowButtonView();
    void HideButtonView();

    engine::ScrollRect* ScrollViewRect() const { return _scrollViewRect.Get(); }
    engine::GameObject* CarouselContent() const { return _carouselContent.Get(); }
    bool CurrentSelectedItemInViewWhenOpenedEnabled() const { return _currentSelectedItemInViewWhenOpenedEnabled; }
    bool NeedsCloseWhenClickedCurrentItemEnabled() const { return _needsCloseWhenClickedCurrentItemEnabled; }
    bool IsClickedSelectButton() const { return ClickedButtonBase() != nullptr; }
    UISelectResourceItemButton* ClickedButton() const { return ClickedButtonBase(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    const ButtonInfo* FindButtonInfo(const std::string& id) const;

    std::shared_ptr<UISelectResourceItemButton> _selectButtonPrefab;
    engine::Ref<engine::ScrollRect> _scrollViewRect;
    engine::Ref<engine::GameObject> _carouselContent;
    bool _currentSelectedItemInViewWhenOpenedEnabled = false;
    bool _needsCloseWhenClickedCurrentItemEnabled = false;
};

} // namespace Game

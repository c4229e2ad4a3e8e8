/*
 * Builds one button per item record and keeps each in the state that the id lists call for.
 * Initialize sets up the base window and hands over to SetData, which replaces the buttons and
 * runs UpdateButtonsState; later changes go through UpdateButtonsState for the whole list or
 * SetSelected for a pair. These paths meet in SetButtonState, which calls the OnActiveButton hook
 * for an active button. The button list belongs to the base class, whose ManualUpdate polls it for
 * clicks.
 */
#include "game/progression/UIResourceSelectWindowBase.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/ReportUnsetField.h"
#include "game/behaviours/UI/ScrollRectUtilities.h"

namespace Game {

namespace {

using State = UISelectResourceItemButton::State;

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

void UIResourceSelectWindowBase::Initialize(const std::vector<SelectResourceItemViewInfo>& table,
                                            const std::string& currentId, const IdList& unlockedIds,
                                            const IdList& rewardableIds,
                                            engine::RenderTexture* backgroundRenderTexture,
                                            bool unlockItemByRewardEnabled, bool moneyUnlockFunctionEnabled,
                                            const IdList* purchasableIds, std::int32_t currentClearedLevelCount)
{
    // The base part instantiates a close button on each call, so refresh an open window through
    // SetData instead.
    UIResourceWindowBase::Initialize(backgroundRenderTexture);
    SetData(table, currentId, unlockedIds, rewardableIds, unlockItemByRewardEnabled, moneyUnlockFunctionEnabled,
            purchasableIds, currentClearedLevelCount);
}

void UIResourceSelectWindowBase::SetData(const std::vector<SelectResourceItemViewInfo>& list,
                                         const std::string& currentItemId, const IdList& unlockedItemIds,
                                         const IdList& rewardableItemIds, bool unlockItemByRewardEnabled,
                                         bool moneyUnlockFunctionEnabled, const IdList* purchasableIds,
                                         std::int32_t currentClearedLevelCount)
{
    // The list only refers to the buttons: clearing it alone would leave the old objects under the
    // carousel.
    for (ButtonInfo& info : ButtonInfoList()) {
        if (info.Button) {
            engine::Destroy(info.Button->GetGameObject());
        }
    }
    ButtonInfoList().clear();
    constexpr const char* where = "UIResourceSelectWindowBase.SetData";
    if (!_selectButtonPrefab) {
        Utilities::LoggerProxy::LogError("[" + std::string(where) + "] " + Name() + ": _selectButtonPrefab is not set");
        // The old buttons are gone by now, so the window stays empty.
        return;
    }
    Utilities::ReportUnsetField(*this, _carouselContent, where, "_carouselContent");
    // Without a carousel the buttons are still made, with no parent.
    engine::Transform* parent = _carouselContent ? _carouselContent->GetTransform() : nullptr;
    for (const SelectResourceItemViewInfo& record : list) {
        UISelectResourceItemButton* button = engine::Instantiate(*_selectButtonPrefab, parent);
        button->Initialize(record.Id, record.Thumbnail, record.IconScale, record.IconOffset, record.CostAmount,
                           record.UnlockLevel, currentClearedLevelCount);
        ButtonInfoList().push_back({button, record});
    }
    // Runs once the buttons exist, and as a virtual call, so a derived window's override takes
    // part.
    UpdateButtonsState(currentItemId, unlockedItemIds, rewardableItemIds, unlockItemByRewardEnabled,
                       moneyUnlockFunctionEnabled, purchasableIds);
}

void UIResourceSelectWindowBase::UpdateButtonsState(const std::string& currentId, const IdList& unlockedIds,
                                                    const IdList& rewardableIds, bool unlockItemByRewardEnabled,
                                                    bool moneyUnlockFunctionEnabled, const IdList* purchasableIds)
{
    auto& infos = ButtonInfoList();
    // Backwards, so when several buttons become active the hook runs last for the first of them in
    // the list.
    for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
        const std::string& id = info->Data.Id;
        State state = State::Locked;
        // The first match wins: current, unlocked, purchasable, rewardable, else locked. An id in
        // both the purchasable and the rewardable list shows MoneyUnlockable while money unlocking
        // is on, and falls to Rewardable when it is off and reward unlocking is on.
        if (id == currentId) {
            state = State::Active;
        } else if (Contains(unlockedIds, id)) {
            state = State::DisActive;
        } else if (moneyUnlockFunctionEnabled && purchasableIds != nullptr && Contains(*purchasableIds, id)) {
            state = State::MoneyUnlockable;
        } else if (unlockItemByRewardEnabled && Contains(rewardableIds, id)) {
            state = State::Rewardable;
        }
        SetButtonState(*info, state);
    }
}

void UIResourceSelectWindowBase::SetButtonState(const ButtonInfo& buttonInfo, State state)
{
    if (!buttonInfo.Button) {
        return;
    }
    buttonInfo.Button->SetState(state);
    // The hook comes after the state change and runs on each call with Active, even if the button
    // was active before.
    if (state == State::Active) {
        OnActiveButton(buttonInfo);
    }
}

void UIResourceSelectWindowBase::SetSelected(const std::string& currentId, const std::string& prevId)
{
    // In this order selecting the same item again ends Active; the other way round it would end
    // DisActive. The previous item is taken as unlocked, without a look at the lists.
    FindButtonAndSetState(prevId, State::DisActive);
    FindButtonAndSetState(currentId, State::Active);
}

void UIResourceSelectWindowBase::FindButtonAndSetState(const std::string& id, State buttonState)
{
    if (const ButtonInfo* found = FindButtonInfo(id)) {
        SetButtonState(*found, buttonState);
    }
}

// Skips entries whose button is missing, so a result has a button that callers may use directly.
// It points into the list and is invalid after the next SetData.
const UIResourceWindowBase::ButtonInfo* UIResourceSelectWindowBase::FindButtonInfo(const std::string& id) const
{
    const auto& infos = ButtonInfoList();
    const auto found = std::find_if(infos.begin(), infos.end(),
                                    [&](const ButtonInfo& info) { return info.Button && info.Button->Id() == id; });
    return found == infos.end() ? nullptr : &*found;
}

void UIResourceSelectWindowBase::OnActiveButton(const ButtonInfo& /*buttonInfo*/) {}

void UIResourceSelectWindowBase::ScrollTo(const std::string& itemId)
{
    const ButtonInfo* found = FindButtonInfo(itemId);
    if (found == nullptr || !_scrollViewRect || found->Button->RectTransform() == nullptr) {
        return;
    }
    Utilities::ScrollRectUtilities::ScrollTo(*_scrollViewRect, *found->Button->RectTransform());
}

void UIResourceSelectWindowBase::ShowButtonView()
{
    for (const ButtonInfo& info : ButtonInfoList()) {
        if (info.Button) {
            info.Button->ShowView();
        }
    }
}

void UIResourceSelectWindowBase::HideButtonView()
{
    for (const ButtonInfo& info : ButtonInfoList()) {
        if (info.Button) {
            info.Button->HideView();
        }
    }
}

// The button list is not visited here; SetData fills it at run time.
void UIResourceSelectWindowBase::Fields(engine::FieldVisitor& v)
{
    UIResourceWindowBase::Fields(v);
    v.Field("_selectButtonPrefab", _selectButtonPrefab);
    v.Field("_scrollViewRect", _scrollViewRect);
    v.Field("_carouselContent", _carouselContent);
    v.Field("_currentSelectedItemInViewWhenOpenedEnabled", _currentSelectedItemInViewWhenOpenedEnabled);
    v.Field("_needsCloseWhenClickedCurrentItemEnabled", _needsCloseWhenClickedCurrentItemEnabled);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIResourceSelectWindowBase);

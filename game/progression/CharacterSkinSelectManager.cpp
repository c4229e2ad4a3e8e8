/*
 * Fills the skin selection window and carries out what follows from a choice in it. Initialize
 * joins two assets, the unlock table for order, cost and level and the skin catalogue for id and
 * thumbnail, into the item list that the base class works with. The overrides then dress the
 * player, write the choice or a new skin to the save data, and open the unlock window. Both assets
 * and the UI manager may be null, and each use checks for that.
 */
#include "game/progression/CharacterSkinSelectManager.h"

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/Sound/SoundUtilities.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UnlockResourceScriptableObject.h"

namespace Game {

void CharacterSkinSelectManager::Initialize(UIManager* uiManager,
                                            BlurredSceneEffect::BlurredSceneRenderer* blurredSceneRenderer,
                                            std::shared_ptr<CharacterSkinScriptableObject> skinDataScriptableObject,
                                            std::shared_ptr<UnlockResourceScriptableObject> unlockResourceScriptableObject,
                                            const std::string& currentItemId, const IdList& unlockedItemIds,
                                            const IdList& rewardableItemIds, bool unlockItemByRewardEnabled,
                                            bool moneyUnlockFunctionEnabled, const IdList* moneyUnlockableIds,
                                            std::int32_t currentClearedLevelCount)
{
    // The moves empty both parameters, so everything below must use the members.
    _characterSkinScriptableObject = std::move(skinDataScriptableObject);
    _unlockResourceScriptableObject = std::move(unlockResourceScriptableObject);
    std::vector<SelectResourceItemViewInfo> items;
    // Without either asset the list stays empty, but the base class is still initialized with it.
    if (_unlockResourceScriptableObject && _characterSkinScriptableObject) {
        // The unlock asset's order becomes the order of the items.
        for (const std::string& id : _unlockResourceScriptableObject->GetOrderedAppearanceSkinIds()) {
            const CharacterSkinSet* set = _characterSkinScriptableObject->GetCharacterSkinSet(id);
            if (set == nullptr) {
                continue;
            }
            // The item carries the catalogue's own id, while cost and level are looked up by the
            // unlock asset's id.
            items.emplace_back(set->Id, _characterSkinScriptableObject->GetSkinThumbnail(*set),
                               _unlockResourceScriptableObject->GetCharacterSkinMoneyCost(id),
                               _unlockResourceScriptableObject->GetCharacterSkinUnlockLevel(id));
        }
    }
    // The qualified name picks the base version, which takes the finished item list. A null UI
    // manager is passed on as two null windows.
    ResourceSelectManagerBase::Initialize(uiManager, uiManager ? uiManager->CharacterSkinSelectWindow() : nullptr,
                                          uiManager ? uiManager->UnlockCharacterSkinWindow() : nullptr,
                                          blurredSceneRenderer, items, currentItemId, unlockedItemIds,
                                          rewardableItemIds, unlockItemByRewardEnabled, moneyUnlockFunctionEnabled,
                                          moneyUnlockableIds, currentClearedLevelCount);
}

bool CharacterSkinSelectManager::IsSameCurrentItemId(const PlayerController& playerController) const
{
    // Compares the base class's selection with the skin id the player holds, not with the one in
    // the save data.
    return _currentSelectedItemId == playerController.SkinId();
}

void CharacterSkinSelectManager::OnUpdateCurrentUserItem(SaveDataModel& userSaveData,
                                                         PlayerController& playerController, const std::string& id)
{
    if (_characterSkinScriptableObject) {
        // BuildData may give nothing for an id; the player then keeps the present skin.
        if (const auto skin = _characterSkinScriptableObject->BuildData(id)) {
            playerController.SetSkin(id, *skin);
        }
    }
    // Stands outside the checks above, so the choice is saved even when no skin could be built for
    // it.
    SaveDataUtilities::SaveData([&userSaveData, &id] { userSaveData.SetCurrentSkinId(id); });
}

void CharacterSkinSelectManager::OnGetRewardedItem(Vornik::HyperCasual::SystemService& /*systemService*/,
                                                   SaveDataModel& userSaveData, const std::string& id)
{
    // Records ownership only. Wearing the skin takes a separate OnUpdateCurrentUserItem call.
    SaveDataUtilities::SaveData([&userSaveData, &id] { userSaveData.AddOwnedSkin(id); });
}

void CharacterSkinSelectManager::OnGetMoneyUnlockedItem(Vornik::HyperCasual::SystemService& systemService,
                                                        SaveDataModel& userSaveData, const std::string& id)
{
    // A bought skin is recorded just like a rewarded one. No money is deducted here, so the
    // payment has to be handled by the caller's side.
    OnGetRewardedItem(systemService, userSaveData, id);
}

std::int32_t CharacterSkinSelectManager::GetItemMoneyCost(const std::string& id) const
{
    // A missing unlock asset gives a cost of 0, the same result as a skin priced at 0.
    return _unlockResourceScriptableObject ? _unlockResourceScriptableObject->GetCharacterSkinMoneyCost(id) : 0;
}

void CharacterSkinSelectManager::ShowUnlockResourceWindow(const std::string& id)
{
    // Played before the checks, so the sound is heard even when no window opens.
    SoundUtilities::PlayFunctionSe();
    const CharacterSkinSet* set =
        _characterSkinScriptableObject ? _characterSkinScriptableObject->GetCharacterSkinSet(id) : nullptr;
    UIUnlockCharacterSkinWindow* window = _uiManager ? _uiManager->UnlockCharacterSkinWindow() : nullptr;
    // An id the catalogue does not know, or a missing window, ends the call with nothing shown.
    if (set == nullptr || window == nullptr) {
        return;
    }
    UIUnlockResourceWindow::UIUnlockResourceWindowShowArgs args;
    // A non-null set can only have come from the catalogue, so the catalogue needs no second null
    // check.
    args.Thumbnail = _characterSkinScriptableObject->GetSkinThumbnail(*set);
    args.ImmediateShow = true;
    args.BgColor = engine::Color(0.0f, 0.0f, 0.0f, 0.6f);
    window->Show(args);
}

void CharacterSkinSelectManager::Fields(engine::FieldVisitor& v)
{
    // The base fields go first; the unlock asset is inherited, so it is not listed among this
    // class's own fields.
    ResourceSelectManagerBase::Fields(v);
    v.Field("_characterSkinScriptableObject", _characterSkinScriptableObject);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CharacterSkinSelectManager);

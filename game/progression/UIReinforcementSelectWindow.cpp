/*
 * Runs a window of upgrade buttons on top of the base window's background and close button.
 * InitializeWithReinforcements sets the window up and prices each button from the saved level of
 * its id; ManualUpdate then passes the player's money on to the buttons, and
 * TryGetSelectedReinforcementId reports a clicked one. The buttons come from the window's own
 * field list and are not instantiated here.
 */
#include "game/progression/UIReinforcementSelectWindow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/TemplateByName.h"
#include "game/progression/ReinforcementData.h"
#include "game/progression/ReinforcementDataScriptableObject.h"

namespace Game {

std::string UIReinforcementSelectWindow::ResolveResourcesPath(std::string_view name, bool rawPrefabName)
{
    return ResolveTemplatePath(UIReinforcementSelectWindowLocation, name, rawPrefabName);
}

std::shared_ptr<engine::Template> UIReinforcementSelectWindow::LoadPrefab(std::string_view name, bool rawPrefabName)
{
    return LoadTemplateByName(UIReinforcementSelectWindowLocation, name, rawPrefabName,
                              "Game::UIReinforcementSelectWindow");
}

void UIReinforcementSelectWindow::Initialize(engine::RenderTexture* backgroundTexture)
{
    UIResourceWindowBase::Initialize(backgroundTexture);
    for (const auto& button : _reinforcementButtons) {
        if (button) {
            button->Initialize();
        }
    }
}

void UIReinforcementSelectWindow::InitializeWithReinforcements(engine::RenderTexture* backgroundTexture,
                                                               const ReinforcementDataScriptableObject& reinforcements,
                                                               const SaveDataModel& userSaveData)
{
    // Goes first so that the buttons are initialized before they get a price.
    Initialize(backgroundTexture);
    for (const auto& button : _reinforcementButtons) {
        if (button) {
            // The price follows the level at this moment; ManualUpdate does not look it up again.
            button->SetPrice(
                reinforcements.GetReinforcementCost(button->Id(), GetCurrentLevel(button->Id(), userSaveData)));
        }
    }
}

void UIReinforcementSelectWindow::ManualUpdate(bool rewardedReady, std::int64_t currentMoney)
{
    UIResourceWindowBase::ManualUpdate(rewardedReady, currentMoney);
    // These buttons are not in the base's item list, so its loop does not reach them.
    for (const auto& button : _reinforcementButtons) {
        if (button) {
            button->ManualUpdate(currentMoney);
        }
    }
}

bool UIReinforcementSelectWindow::TryGetSelectedReinforcementId(std::string& id) const
{
    for (const auto& button : _reinforcementButtons) {
        if (button && button->IsClicked()) {
            id = button->Id();
            return true;
        }
    }
    // Without a click the caller's string is emptied, so an old id cannot linger.
    id.clear();
    return false;
}

std::int32_t UIReinforcementSelectWindow::GetCurrentLevel(const std::string& id, const SaveDataModel& userSaveData)
{
    if (id == ReinforcementData::PowerId) {
        return userSaveData.PowerLevel;
    }
    if (id == ReinforcementData::LifeId) {
        return userSaveData.LifeLevel;
    }
    // An id other than these two is priced as level 0.
    return 0;
}

void UIReinforcementSelectWindow::Fields(engine::FieldVisitor& v)
{
    UIResourceWindowBase::Fields(v);
    v.Field("_reinforcementButtons", _reinforcementButtons);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIReinforcementSelectWindow);

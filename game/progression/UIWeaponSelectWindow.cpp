/*
 * Writes the label of the active button into a list of texts, and resolves and loads the window's
 * template through shared helpers that are given this window's location.
 */
#include "game/progression/UIWeaponSelectWindow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/flow/TemplateByName.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

std::string UIWeaponSelectWindow::ResolveResourcesPath(std::string_view name, bool rawPrefabName)
{
    return ResolveTemplatePath(UIWeaponSelectWindowLocation, name, rawPrefabName);
}

std::shared_ptr<engine::Template> UIWeaponSelectWindow::LoadPrefab(std::string_view name, bool rawPrefabName)
{
    // The class name is the one a template must carry at its root, so it has to change whenever
    // the class is renamed.
    return LoadTemplateByName(UIWeaponSelectWindowLocation, name, rawPrefabName, "Game::UIWeaponSelectWindow");
}

void UIWeaponSelectWindow::OnActiveButton(const ButtonInfo& buttonInfo)
{
    Utilities::LoggerProxy::Log("[UIWeaponSelectWindow.OnActiveButton] " + buttonInfo.Data.Label);
    // The same text goes to each label, and unset entries are skipped.
    for (const engine::Ref<engine::Text>& label : _currentSelectedWeaponLabels) {
        if (label) {
            label->SetText(buttonInfo.Data.Label);
        }
    }
}

void UIWeaponSelectWindow::Fields(engine::FieldVisitor& v)
{
    UIResourceSelectWindowBase::Fields(v);
    v.Field("_currentSelectedWeaponLabels", _currentSelectedWeaponLabels);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIWeaponSelectWindow);

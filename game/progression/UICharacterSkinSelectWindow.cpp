/*
 * Binds the shared template lookup to this window's resource location, once for the path alone and
 * once for the loaded template.
 */
#include "game/progression/UICharacterSkinSelectWindow.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/TemplateByName.h"

namespace Game {

std::string UICharacterSkinSelectWindow::ResolveResourcesPath(std::string_view name, bool rawPrefabName)
{
    return ResolveTemplatePath(UICharacterSkinSelectWindowLocation, name, rawPrefabName);
}

// The class name is passed as text, so renaming the class means changing it here too.
std::shared_ptr<engine::Template> UICharacterSkinSelectWindow::LoadPrefab(std::string_view name, bool rawPrefabName)
{
    return LoadTemplateByName(UICharacterSkinSelectWindowLocation, name, rawPrefabName,
                              "Game::UICharacterSkinSelectWindow");
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UICharacterSkinSelectWindow);

/*
 * Finds and loads the skin window's template by passing its own location and class name to the
 * shared lookup functions.
 */
#include "game/progression/UIUnlockCharacterSkinWindow.h"

#include "engine/core/TypeRegistry.h"
#include "game/flow/TemplateByName.h"

namespace Game {

std::string UIUnlockCharacterSkinWindow::ResolveResourcesPath(std::string_view name, bool rawPrefabName)
{
    return ResolveTemplatePath(UIUnlockCharacterSkinWindowLocation, name, rawPrefabName);
}

// The class name has to match the one registered below, because it is given as plain text.
std::shared_ptr<engine::Template> UIUnlockCharacterSkinWindow::LoadPrefab(std::string_view name, bool rawPrefabName)
{
    return LoadTemplateByName(UIUnlockCharacterSkinWindowLocation, name, rawPrefabName,
                              "Game::UIUnlockCharacterSkinWindow");
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::UIUnlockCharacterSkinWindow);

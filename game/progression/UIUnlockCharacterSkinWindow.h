/*
 * Adds static template lookup to UIUnlockResourceWindow and nothing else: no fields and no
 * overrides, so an instance behaves as the base window does.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/progression/UIUnlockResourceWindow.h"

namespace engine {
class Template;
}

namespace Game {

// Announces a skin; made from a template.
class UIUnlockCharacterSkinWindow : public UIUnlockResourceWindow {
public:
    static constexpr const char* DefaultPrefabName = "v82";

    static std::string ResolveResourcesPath(std::string_view name, bool rawPrefabName);
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view name, bool rawPrefabName);
};

} // namespace Game

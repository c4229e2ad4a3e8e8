#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "game/progression/UIResourceSelectWindowBase.h"

namespace Game {

// The skin selection window.
class UICharacterSkinSelectWindow : public UIResourceSelectWindowBase {
public:
    static constexpr const char* DefaultPrefabName = "v83";

    static std::string ResolveResourcesPath(std::string_view name, bool rawPrefabName);
    // The default template when the name has none; null, with the error logged, when neither
    // carries this class at its root.
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view name, bool rawPrefabName);
};

} // namespace Game

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/progression/UIResourceSelectWindowBase.h"

namespace Game {

// The weapon selection window; its labels name the equipped weapon.
class UIWeaponSelectWindow : public UIResourceSelectWindowBase {
public:
    static constexpr const char* DefaultPrefabName = "v65";

    static std::string ResolveResourcesPath(std::string_view name, bool rawPrefabName);
    // The default template when the name has none; null, with the error logged, when neither
    // carries this class at its root.
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view name, bool rawPrefabName);

    void OnActiveButton(const ButtonInfo& buttonInfo) override;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Ref<engine::Text>> _currentSelectedWeaponLabels;
};

} // namespace Game

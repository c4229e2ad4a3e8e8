#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Template;
}

namespace Game {

// Where the templates of one class lie: "<folder><name>" for a raw name, else
// "<folder><prefix><name>"; "<folder><prefix><defaultName>" when that is missing.
struct TemplateLocation {
    std::string_view folder;
    std::string_view prefix;
    std::string_view defaultName;
};

inline constexpr TemplateLocation UIToolContainerLocation{"UI/ToolContainers/", "UIToolContainer_", "v94"};
inline constexpr TemplateLocation UICharacterSkinSelectWindowLocation{"UI/CharacterSkinSelectWindows/",
                                                                      "CharacterSkinSelect_", "v83"};
inline constexpr TemplateLocation UIWeaponSelectWindowLocation{"UI/WeaponSelectWindows/", "WeaponSelectWindow_",
                                                               "v65"};
inline constexpr TemplateLocation UIUnlockCharacterSkinWindowLocation{"UI/UnlockCharacterSkinWindows/",
                                                                      "UnlockCharacterSkinWindow_", "v82"};
inline constexpr TemplateLocation UIUnlockIncreaseMoneyWindowLocation{"UI/IncreaseMoneyWindow/",
                                                                      "IncreaseMoneyWindow_", "v98"};
inline constexpr TemplateLocation UIReinforcementSelectWindowLocation{"UI/ReinforcementSelectWindows/",
                                                                      "UIReinforcementWindow_", "v107"};
inline constexpr TemplateLocation CameraControllerLocation{"CameraControllers/", "CameraController_", "Default"};

std::string ResolveTemplatePath(const TemplateLocation& location, std::string_view name, bool raw);

// The template at the name's path, else the location's default one. componentType is the
// registered name of the component the template's root must carry (empty: any root); a
// template without it is an error naming its path and counts as missing. Null, with the
// errors logged, when neither is found.
std::shared_ptr<engine::Template> LoadTemplateByName(const TemplateLocation& location, std::string_view name,
                                                     bool raw, std::string_view componentType);

} // namespace Game

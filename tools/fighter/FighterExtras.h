#pragma once

namespace engine {
class GameObject;
}

namespace Game {
class CharacterBase;
}

namespace fighters {

class FighterAssets;

// An object of the fighter's extras, by its path below the fighter's root, and the field of the
// fighter component that refers to the component it carries.
struct FighterExtra {
    const char* path;
    const char* field;
};

inline constexpr FighterExtra kIKTargets[] = {{"IKTargets/Hand.L", "_leftHandIKTargetController"},
                                              {"IKTargets/Hand.R", "_rightHandIKTargetController"},
                                              {"IKTargets/Foot.L", "_leftFootIKTargetController"},
                                              {"IKTargets/Foot.R", "_rightFootIKTargetController"}};
inline constexpr FighterExtra kLineMovers[] = {{"LineMovers/Spine", "_spineLineMover"},
                                               {"LineMovers/Weapon", "_weaponLineMover"},
                                               {"LineMovers/InvalidInput", "_invalidInputVisualizerLineMover"}};
inline constexpr const char* kLineViewName = "View";
inline constexpr const char* kLineRibbonName = "Ribbon";
inline constexpr const char* kBoundsPath = "Bounds";
inline constexpr const char* kWeaponManagerPath = "WeaponManager";
inline constexpr const char* kHeadBonePath = "Ragdoll/Body/Hips/Spine/Chest/Neck/Head";
inline constexpr const char* kChestBonePath = "Ragdoll/Body/Hips/Spine/Chest";
inline constexpr const char* kHeadSpawnAnchorName = "HeadAnchor";
inline constexpr const char* kLineMaterial = "Materials/FighterLine";
inline constexpr const char* kLineRibbonMaterial = "Materials/FighterLineRibbon";
inline constexpr const char* kMoveSoundTemplate = "Sounds/CharacterMoveSound";
inline constexpr float kBoundsRadius = 0.5f;

// Writes the move-sound template and the line materials, then adds to the built fighter what
// its fighter component works with: its view, the four IK targets, the three line movers with
// their views, the bounds trigger with its relays, the weapon manager with the sword's slot in
// the right hand, and the humanoid IK on the animated twin.
void AddFighterExtras(FighterAssets& assets, engine::GameObject& fighter);

// Points the fields of a fighter component on the fighter's root at the extras and the bones
// it names.
void FighterWiring(Game::CharacterBase& fighter);

} // namespace fighters

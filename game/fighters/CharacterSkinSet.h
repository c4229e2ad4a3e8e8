/*
 * Holds the plain data of one skin, with the name constants under which its fields are visited.
 * Several colours are paired with a flag, and the catalogue that reads the set uses the stored
 * colour only while that flag is on, otherwise deriving or defaulting one. The set itself enforces
 * none of this, so code that reads a colour directly must test its flag too.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/anim/Gradient.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"

namespace engine {
// Forward declarations are enough here because the header holds these types only through shared
// pointers.
class Sprite;
}

namespace Game {

class DestructibleVoxelProxyBlockHead;

// One skin of the catalogue: its head, body colours and damage-particle colours.
class CharacterSkinSet {
public:
    static constexpr const char* YellowId = "Yellow";
    static constexpr const char* PurpleId = "Purple";
    static constexpr engine::Color DefaultPrimaryInnerColor{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color DefaultSecondaryInnerColor{1.0f, 1.0f, 1.0f, 1.0f};

    // These strings must match the names used in stored skin data, since Fields passes them to the
    // visitor. Renaming a member does not alter them.
    static constexpr const char* PropNameId = "Id";
    static constexpr const char* PropNameHeadPrefab = "HeadPrefab";
    static constexpr const char* PropNameSrcMaterial = "SrcMaterial";
    static constexpr const char* PropNamePrimaryColor = "PrimaryColor";
    static constexpr const char* PropNameSecondaryColorEnabled = "SecondaryColorEnabled";
    static constexpr const char* PropNameSecondaryColor = "SecondaryColor";
    static constexpr const char* PropNameManualEmissionColorBaseEnabled = "ManualEmissionColorBaseEnabled";
    static constexpr const char* PropNameEmissionColorBase = "EmissionColorBase";
    static constexpr const char* PropNameManualInnerColorEnabled = "ManualInnerColorEnabled";
    static constexpr const char* PropNamePrimaryInnerColor = "PrimaryInnerColor";
    static constexpr const char* PropNameSecondaryInnerColor = "SecondaryInnerColor";
    static constexpr const char* PropNameManualDamageParticleColorEnabled = "ManualDamageParticleColorEnabled";
    static constexpr const char* PropNameDamageParticleColor = "DamageParticleColor";
    static constexpr const char* PropNameUnlockThumbnail = "UnlockThumbnail";
    static constexpr const char* PropNameUnlockThumbnailNoFace = "UnlockThumbnailNoFace";
    static constexpr const char* PropNameUnlockThumbnailPlaneFace = "UnlockThumbnailPlaneFace";

    std::string Id;
    // A template: the fighter instantiates it.
    std::shared_ptr<DestructibleVoxelProxyBlockHead> HeadPrefab;
    engine::Color PrimaryColor;
    bool SecondaryColorEnabled = false;
    engine::Color SecondaryColor;
    // While off, the catalogue derives the emission colour from PrimaryColor.
    bool ManualEmissionColorBaseEnabled = false;
    engine::Color EmissionColorBase;
    // Switches both inner colours together; there is no way to override just one.
    bool ManualInnerColorEnabled = false;
    engine::Color PrimaryInnerColor = DefaultPrimaryInnerColor;
    engine::Color SecondaryInnerColor = DefaultSecondaryInnerColor;
    // While on, the gradient below replaces the primary and secondary colours for damage
    // particles, whatever SecondaryColorEnabled says.
    bool ManualDamageParticleColorEnabled = false;
    engine::Gradient DamageParticleColor;
    std::shared_ptr<engine::Sprite> UnlockThumbnail;
    // Optional variants for particular face kinds; when one is empty, UnlockThumbnail is shown in
    // its place.
    std::shared_ptr<engine::Sprite> UnlockThumbnailPlaneFace;
    std::shared_ptr<engine::Sprite> UnlockThumbnailNoFace;

    void Fields(engine::FieldVisitor& v);
};

} // namespace Game

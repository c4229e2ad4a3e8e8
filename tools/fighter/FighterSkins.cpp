/*
 * Builds the skin catalogue from assets written earlier. Each colour from FighterSkinColors
 * becomes one entry that joins the head template of that id with two thumbnails painted here,
 * while the body material and the debris are set once for all. The catalogue is filled in place
 * through named fields and is written last, when everything it refers to has a path.
 */
#include "tools/fighter/FighterSkins.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/voxel/DestructibleVoxelParticle.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"
#include "tools/fighter/FighterAssets.h"
#include "tools/fighter/FighterHeads.h"

namespace fighters {

namespace {

constexpr int kThumbnailTexels = 32;

// The component of type T on the root of a template written before, holding the template.
template <class T>
std::shared_ptr<T> RootComponent(FighterAssets& assets, const std::string& path)
{
    const auto prototype = assets.Get<engine::Template>(path);
    return std::shared_ptr<T>(prototype, prototype->Root().GetComponent<T>());
}

// Expects 0 to 1, since the cast keeps only the low eight bits. Rounding takes 0.83 to 212, where
// truncation would give 211.
std::uint8_t Channel(float value) { return static_cast<std::uint8_t>(std::lround(value * 255.0f)); }

// The head's front in the skin's colour, with its default face or none.
std::shared_ptr<engine::Sprite> WriteThumbnail(FighterAssets& assets, const FighterSkinColor& skin, bool withFace)
{
    engine::Image picture(kThumbnailTexels, kThumbnailTexels);
    const engine::Image::Pixel colour = {Channel(skin.color.r), Channel(skin.color.g), Channel(skin.color.b), 255};
    for (int y = 0; y < kThumbnailTexels; ++y) {
        for (int x = 0; x < kThumbnailTexels; ++x) {
            picture.Set(x, y, colour);
        }
    }
    // The face goes on after the fill, which would otherwise paint over it.
    if (withFace) {
        DrawFaceFeatures(picture, Game::FacialExpressionTypes::Default);
    }
    // The suffix keeps the two pictures of a skin apart: Yellow and YellowNoFace.
    const std::string name = std::string(skin.id) + (withFace ? "" : "NoFace");
    assets.WritePng("Skins/Pictures/" + name, picture);
    const auto sprite = engine::Sprite::Create(*assets.Get<engine::Texture>("Skins/Pictures/" + name));
    const std::string path = "Skins/Thumbnails/" + name;
    assets.WriteDataAsset(path, *sprite);
    // The sprite is fetched back by path, so the catalogue holds the stored asset and not the
    // local object.
    return assets.Get<engine::Sprite>(path);
}

} // namespace

void WriteFighterSkins(FighterAssets& assets)
{
    Game::CharacterSkinScriptableObject catalogue;
    // The list gives references into the catalogue itself, so the assignments below change the
    // object that is written at the end.
    const engine::FieldList fields(catalogue);
    fields.Get<std::shared_ptr<engine::Material>>("_baseMaterial") =
        assets.Get<engine::Material>("Materials/VoxelBody");
    fields.Get<std::shared_ptr<Game::DestructibleVoxelParticle>>("_destructibleVoxelParticle") =
        RootComponent<Game::DestructibleVoxelParticle>(assets, "Effects/VoxelDebris");
    auto& sets = fields.Get<std::vector<Game::CharacterSkinSet>>("_characterSkinSetList");
    for (const FighterSkinColor& skin : FighterSkinColors()) {
        // This reference is good only until the next emplace_back, which may move the entries, so
        // it is not kept beyond the iteration.
        Game::CharacterSkinSet& set = sets.emplace_back();
        set.Id = skin.id;
        set.HeadPrefab = RootComponent<Game::DestructibleVoxelProxyBlockHead>(assets, HeadPath(skin.id));
        set.PrimaryColor = skin.color;
        // The plane face looks as the block face does, so its thumbnail falls back to this one.
        set.UnlockThumbnail = WriteThumbnail(assets, skin, true);
        set.UnlockThumbnailNoFace = WriteThumbnail(assets, skin, false);
    }
    assets.WriteDataAsset(kSkinCatalogue, catalogue);
}

} // namespace fighters

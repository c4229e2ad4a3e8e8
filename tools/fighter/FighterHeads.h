#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "game/fighters/FacialExpressionTypes.h"

namespace engine {
class Image;
}

namespace fighters {

class FighterAssets;

// One skin's id and colour; the catalogue lists them in this order.
struct FighterSkinColor {
    const char* id;
    engine::Color color;
};

// "Yellow" and "Purple" first: the player's and the enemies' fallback skins.
std::span<const FighterSkinColor> FighterSkinColors();

// The resource path of a skin's head template: "Heads/<Id>".
std::string HeadPath(std::string_view skinId);

// The three face textures, by expression.
std::string FaceTexturePath(Game::FacialExpressionTypes type);

// Paints the expression's features opaque black onto a square picture of the head's front,
// top row up, as the viewer facing the fighter sees it.
void DrawFaceFeatures(engine::Image& picture, Game::FacialExpressionTypes type);

// One head per skin: a proxy block with a box of six voxels, its model turned so that the
// fighter's head anchor, which holds heads at Euler(-90, 0, 90), shows its face to the front.
// The face comes twice, as black blocks and as a textured plane; the skin's facial mode picks one.
void WriteFighterHeads(FighterAssets& assets);

} // namespace fighters

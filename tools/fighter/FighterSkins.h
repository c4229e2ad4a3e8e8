#pragma once

namespace fighters {

class FighterAssets;

// The resource path of the skin catalogue.
inline constexpr const char* kSkinCatalogue = "Skins/Default";

// The skin catalogue: one skin a head, in the heads' order, on the shared body material and
// debris, with a thumbnail of the head's front with and without its face. The heads, the body
// look and the debris must be written already.
void WriteFighterSkins(FighterAssets& assets);

} // namespace fighters

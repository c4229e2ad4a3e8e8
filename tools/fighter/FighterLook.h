#pragma once

namespace fighters {

class FighterAssets;

// The fighter's look shared by every skin: the grey palette its body texels index, the body,
// part and trail materials and the debris burst. Written before the body, which refers to them.
void WriteFighterLook(FighterAssets& assets);

// The palette's texel count and the texture coordinate of texel i's centre.
inline constexpr int kPaletteTexels = 4;
inline constexpr float PaletteU(int texel) { return (static_cast<float>(texel) + 0.5f) / kPaletteTexels; }

} // namespace fighters

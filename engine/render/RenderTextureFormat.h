#pragma once

namespace engine {

// The colour a render texture keeps. A context that cannot render to a float format gives
// the texture RGBA8 instead (logged when it is made); Depth keeps depth alone, which shaders
// then sample (its red channel, 0 at the near plane to 1 at the far one).
enum class RenderTextureFormat {
    RGBA8,
    RGBAHalf,
    RGBAFloat,
    Depth,
    // The format for high-dynamic-range pictures: half floats, as phones render fastest.
    DefaultHDR = RGBAHalf,
};

} // namespace engine

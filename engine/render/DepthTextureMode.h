#pragma once

namespace engine {

// What a camera renders for shaders besides its picture, as flags.
enum class DepthTextureMode : unsigned {
    None = 0,
    // The depth of its opaque geometry, drawn before its picture, as the global texture
    // "_CameraDepthTexture".
    Depth = 1,
};

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b)
{
    return static_cast<DepthTextureMode>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b)
{
    return a = a | b;
}

constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag)
{
    return (static_cast<unsigned>(mode) & static_cast<unsigned>(flag)) != 0;
}

} // namespace engine

#pragma once

namespace engine {

// What a camera clears its viewport to before it draws.
enum class CameraClearFlags {
    // The background colour and the depth.
    SolidColor,
    // The depth, and the colour to the active scene's sky material (the background colour
    // where there is none).
    Skybox,
    // Only the depth, so it draws over what cameras before it drew.
    Depth,
    Nothing,
};

} // namespace engine

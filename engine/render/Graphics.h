#pragma once

#include <memory>

namespace engine {

class CommandBuffer;
class Material;
class RenderTexture;

// Drawing outside the cameras, at once, on the current graphics device; with no device
// (headless without pictures) these do nothing, and the screen is there once the device's
// render pipeline has drawn a frame.
class Graphics {
public:
    // A copy of source over the whole of dest (null: the screen), rescaled as their sizes
    // differ. Dest becomes the active render texture.
    static void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& dest);
    // The same through a material, whose shader sees source as "_MainTex" (the material
    // itself is left as it is). Shaders have one pass: pass -1 or 0 draws, any other draws
    // nothing (logged).
    static void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& dest,
                     const Material& material, int pass = -1);
    // Carries out the commands in order; a draw of a missing mesh or material, or of a sub-mesh
    // the mesh lacks, is logged and left out.
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
};

} // namespace engine

#pragma once

#include "engine/platform/PixelSize.h"

namespace engine {

class Camera;
struct CameraView;
class GraphicsDevice;

// Draws canvases into the bound target for the render pipeline. Graphics blend over what is
// there (alpha blended, not writing depth), each in its colour times its tint times its canvas
// groups' alpha, masked by the stencil and clipped by scissor as CanvasDrawList says.
class CanvasRenderPass {
public:
    // After the camera has drawn its scene: the camera-mode canvases it sees, on their planes,
    // hidden behind nearer scene geometry.
    static void DrawCameraCanvases(const Camera& camera, const CameraView& view, GraphicsDevice& device);
    // Over the whole screen, bound as the target, after every camera: the overlay canvases.
    static void DrawOverlayCanvases(PixelSize screen, GraphicsDevice& device);
};

} // namespace engine

#pragma once

#include "engine/platform/PixelSize.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Image.h"

namespace engine {

class Camera;
struct CameraView;
class GraphicsContext;

// Draws the scene into one GL context: every active and enabled camera in order of depth,
// each drawing the active and enabled renderers on the layers of its culling mask. It keeps
// the GL copies of what it has drawn, so it must go while its context is current.
class RenderPipeline {
public:
    // The whole frame is cleared to black first, so the screen outside every viewport is.
    void RenderFrame(GraphicsContext& context);
    // RenderFrame, then the frame as drawn (top row first), read back before it is presented.
    Image RenderFrameToImage(GraphicsContext& context);

private:
    struct Lighting;

    void RenderCamera(const Camera& camera, PixelSize screen, const Lighting& lighting);
    void CollectDraws(const Camera& camera, const CameraView& view);
    void Draw(const DrawItem& item, const Matrix4x4& viewProjection, const Lighting& lighting);

    GpuResources resources_;
    DrawList drawList_;
};

} // namespace engine

#pragma once

#include "engine/platform/PixelSize.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

class Camera;
class Renderer;
struct CameraView;
class GraphicsContext;
class RenderTexture;

// Draws the scene into one GL context: every active and enabled camera (those with a target
// texture first, then the screen's, each in order of depth), each drawing the active and
// enabled renderers on the layers of its culling mask, then telling its post-render listeners.
// Before its draws a camera has the main directional light's shadow map drawn over its view,
// when that light casts shadows, as the active quality level's shadow settings say.
// The screen's cameras draw at the requested screen resolution (the window's size unless
// asked otherwise) times the active quality level's render scale, with its anti-aliasing;
// overlay canvases draw over the result at the window's own size.
// It holds a graphics device for the context current when it is made, and must be given that
// context's frames and go while the context is current.
class RenderPipeline {
public:
    // The whole screen is cleared to black first, so the screen outside every viewport is.
    // The context becomes the device's screen, for blits and clears between frames too.
    void RenderFrame(GraphicsContext& context);
    // RenderFrame, then the frame as drawn (top row first), read back before it is presented.
    Image RenderFrameToImage(GraphicsContext& context);

private:
    // Where the screen's cameras draw this frame: the screen itself (null), or a target of
    // another size or multisampled that is then scaled to the screen.
    std::shared_ptr<RenderTexture> SceneTarget(PixelSize screen);
    void RenderCamera(Camera& camera, const std::shared_ptr<RenderTexture>& target);
    void CollectDraws(const Camera& camera, const CameraView& view);
    // The camera's opaque draws into a depth texture of its target's size, published as
    // "_CameraDepthTexture".
    void RenderDepthTexture(const CameraView& view, PixelSize size, const Matrix4x4& viewProjection);
    // The target's picture so far, published as "_CameraOpaqueTexture".
    void CopyOpaqueTexture(const std::shared_ptr<RenderTexture>& target);
    void DrawItems(std::span<const DrawItem> items, const Matrix4x4& viewProjection);
    // The main light's shadow map over this view, for the camera's draws; none when that
    // light casts no shadows or nothing casts.
    void RenderShadowMap(const CameraView& view);
    void DrawShadowCasters(std::span<const DrawItem> casters, const ShadowCascade& cascade);
    // The renderer's sub-mesh as drawn: skinned ones in world space with their bones.
    MeshDraw DrawOf(const Renderer& renderer, int subMesh, const Material* material);
    void UploadSkinning();

    GraphicsDevice device_;
    DrawList drawList_;
    std::shared_ptr<RenderTexture> sceneColor_;
    std::shared_ptr<RenderTexture> cameraDepth_;
    std::shared_ptr<RenderTexture> cameraOpaque_;
    std::shared_ptr<RenderTexture> shadowMap_;
    std::shared_ptr<Material> shadowDepth_ = std::make_shared<Material>("Hidden/ShadowDepth");
    std::shared_ptr<Material> shadowDepthSkinned_ = std::make_shared<Material>("Hidden/ShadowDepthSkinned");
};

} // namespace engine

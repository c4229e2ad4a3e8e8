/*
 * Takes each camera through one sequence: collect and sort its draws, fill the depth texture if
 * asked for, draw the shadow map, then opaque items, an optional copy of the picture, transparent
 * items, camera canvases and post-render callbacks. The member drawList_ carries the draws along
 * that path: CollectDraws fills it, OpaqueItems splits it by queue, and it is emptied before
 * callbacks run. Passes switch framebuffers, so each binds its target and sets its viewport before
 * drawing. Bone matrices are uploaded ahead of the cameras because DrawOf looks them up for
 * colour, depth and shadow draws alike. Intermediate textures outlive the frame and are remade
 * when their descriptor changes.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/core/CallbackScope.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostRenderListener.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/ViewDependentRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <stdexcept>

namespace engine {

namespace {

constexpr Color kFrameBackground{0.0f, 0.0f, 0.0f, 1.0f};
// Limits for the asset's renderScale: 0 is raised to 0.1 and 5 is lowered to 2.
constexpr float kMinRenderScale = 0.1f;
constexpr float kMaxRenderScale = 2.0f;

// Viewport and scissor on the camera's pixels; false when it covers none.
bool SetViewport(const Rect& pixels)
{
    // Edges are rounded, not the size, so viewports that share an edge meet without a gap or
    // overlap. With x 0 and width 100.5 the right edge becomes 101, and a neighbour starting at
    // 100.5 also starts at 101.
    const int left = static_cast<int>(std::lround(pixels.x));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int width = static_cast<int>(std::lround(pixels.x + pixels.width)) - left;
    const int height = static_cast<int>(std::lround(pixels.y + pixels.height)) - bottom;
    if (width <= 0 || height <= 0) {
        return false;
    }
    glViewport(left, bottom, width, height);
    glScissor(left, bottom, width, height);
    // glClear ignores the viewport but obeys the scissor, so this is what keeps a camera's clear
    // inside its own rectangle. Callers turn the test off again when their pass ends.
    glEnable(GL_SCISSOR_TEST);
    return true;
}

// Expects SetViewport to have set the scissor. Depth mode leaves the colour already in the target,
// so a camera can draw over an earlier one's picture; Nothing leaves depth as well, so old depth
// still hides new geometry.
void Clear(GraphicsDevice& device, const Camera& camera, const CameraView& view)
{
    switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor: device.Clear(true, true, camera.backgroundColor); break;
    case CameraClearFlags::Skybox:
        // The colour is cleared even with a sky, so the background colour shows when no sky
        // material is set.
        device.Clear(true, true, camera.backgroundColor);
        if (const std::shared_ptr<Material> sky = RenderSettings::skybox()) {
            device.DrawSky(*sky, view);
        }
        break;
    case CameraClearFlags::Depth: device.Clear(true, false, camera.backgroundColor); break;
    case CameraClearFlags::Nothing: break;
    }
}

// Resets state the draws may have left changed. The depth mask matters to the next frame: glClear
// leaves depth untouched while depth writes are masked.
void EndFrame()
{
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

// Texture cameras first, so the screen's cameras see what they drew this frame.
std::vector<Ref<Camera>> CamerasInOrder()
{
    // The list is a copy, since post-render callbacks run while RenderFrame walks it and may add
    // or remove cameras. The returned Refs let that loop test whether a camera is still alive.
    std::vector<Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aToScreen = a->targetTexture == nullptr;
        const bool bToScreen = b->targetTexture == nullptr;
        // A texture camera of depth 5 still precedes a screen camera of depth -1, because depth is
        // compared just within the same kind. Equal depths keep the order of allCameras, as the
        // sort is stable.
        return aToScreen != bToScreen ? bToScreen : a->depth < b->depth;
    });
    return {cameras.begin(), cameras.end()};
}

// A listener's or handler's exception is logged; the frame goes on.
template <class Function>
void CallGuarded(Function function)
{
    const CallbackScope scope;
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        // Log::Exception is passed a std::exception, so a thrown int or string is replaced by one.
        Log::Exception(std::runtime_error("a post-render callback threw something that is not an exception"));
    }
}

// Gathers the behaviours before calling any listener, because a callback may change the camera's
// components. The enabled state is tested right before each call, so a listener that an earlier
// one disabled is passed over. The static event is raised after the camera's own listeners.
void SendPostRender(Camera& camera)
{
    std::vector<Ref<Behaviour>> behaviours;
    for (Behaviour* behaviour : camera.GetComponents<Behaviour>()) {
        behaviours.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& behaviour : behaviours) {
        auto* listener = dynamic_cast<PostRenderListener*>(behaviour.Get());
        if (listener != nullptr && behaviour->IsActiveAndEnabled()) {
            CallGuarded([listener] { listener->OnPostRender(); });
        }
    }
    CallGuarded([&camera] { Camera::onPostRender().Raise(&camera); });
}

// Makes slot a texture of that shape, replacing one of another shape.
void Provide(std::shared_ptr<RenderTexture>& slot, const RenderTextureDescriptor& descriptor, const char* name)
{
    // An unchanged descriptor keeps the texture from the last use. The slot is shared by all
    // cameras, so one of 512x512 and one of 1920x1080 remake it for each other. A new object is
    // made instead of resizing, so holders of the old pointer keep the old texture.
    if (slot == nullptr || slot->Descriptor() != descriptor) {
        slot = std::make_shared<RenderTexture>(descriptor);
        slot->name = name;
    }
}

std::span<const DrawItem> OpaqueItems(std::span<const DrawItem> sorted)
{
    // Needs the items ordered by queue. Queues 2000, 2450 and 3000 give the first two items; with
    // nothing transparent the whole span is returned.
    const auto firstTransparent = std::find_if(sorted.begin(), sorted.end(), [](const DrawItem& item) {
        return RenderQueue::IsTransparent(item.renderQueue);
    });
    return sorted.first(static_cast<std::size_t>(firstTransparent - sorted.begin()));
}

// Geometry that faces the camera is built for each camera that sees it.
void PrepareIfViewDependent(Renderer& renderer, const Camera& camera, const CameraView& view)
{
    auto* viewDependent = dynamic_cast<ViewDependentRenderer*>(&renderer);
    if (viewDependent != nullptr && (camera.cullingMask & (1 << renderer.GetGameObject()->Layer())) != 0) {
        viewDependent->PrepareForView(view);
    }
}

// Every opaque sub-mesh of the active and enabled renderers that cast shadows.
std::vector<DrawItem> ShadowCasters()
{
    // No culling mask is applied here, so a renderer on a layer the camera skips can still throw a
    // shadow into its view.
    std::vector<DrawItem> casters;
    for (const Renderer* renderer : Renderer::EnabledRenderers()) {
        const Mesh* mesh = renderer->RenderedMesh();
        if (mesh == nullptr || renderer->shadowCastingMode == ShadowCastingMode::Off) {
            continue;
        }
        const auto& materials = renderer->SharedMaterials();
        const int drawn = std::min(mesh->SubMeshCount(), static_cast<int>(materials.size()));
        for (int subMesh = 0; subMesh < drawn; ++subMesh) {
            const Material* material = materials[static_cast<std::size_t>(subMesh)].get();
            if (material != nullptr && material->shader != nullptr && !RenderQueue::IsTransparent(material->renderQueue)) {
                // The distance stays 0 because casters are not sorted.
                casters.push_back({renderer, subMesh, material, material->renderQueue, 0.0f});
            }
        }
    }
    return casters;
}

// Whether the box can throw shadow into the cascade: seen along the light, it overlaps the
// cascade's square (the cascade's depth already reaches back to every caster).
bool CastsInto(const Bounds& bounds, const ShadowCascade& cascade)
{
    // The box is treated as a sphere around its centre, which errs towards drawing. Dividing by
    // the cascade's radius turns world units into clip units, where the square spans -1 to 1. With
    // radius 10 and extents (3, 4, 0) the reach is 1.5, so a centre at clip x 1.4 is drawn and one
    // at 1.6 is skipped.
    const Vector3 clip = cascade.lightViewProjection.MultiplyPoint3x4(bounds.center);
    const float reach = 1.0f + bounds.extents.Magnitude() / cascade.radius;
    return std::abs(clip.x) <= reach && std::abs(clip.y) <= reach;
}

} // namespace

void RenderPipeline::RenderFrame(GraphicsContext& context)
{
    device_.SetScreen(context);
    // Layouts may have changed since the toolkit's step.
    Canvas::ForceUpdateCanvases();
    device_.RefreshLighting();
    // Covers all enabled skinned renderers once per frame, before the first DrawOf looks up their
    // matrices.
    UploadSkinning();
    const PixelSize screen = *device_.BindTarget(nullptr);
    device_.Clear(true, true, kFrameBackground);
    // With a window of no pixels, screen cameras and overlays are skipped while texture cameras
    // still draw.
    const bool screenDrawable = screen.width > 0 && screen.height > 0;
    const std::shared_ptr<RenderTexture> sceneTarget = screenDrawable ? SceneTarget(screen) : nullptr;
    if (sceneTarget != nullptr) {
        device_.BindTarget(sceneTarget.get());
        // The target is kept between frames, so without this clear last frame's picture would
        // remain outside the viewports.
        device_.Clear(true, true, kFrameBackground);
    }
    for (const Ref<Camera>& camera : CamerasInOrder()) {
        if (!camera.IsAlive() || !camera->IsActiveAndEnabled()) {
            continue; // a post-render callback took it away
        }
        if (camera->targetTexture != nullptr) {
            RenderCamera(*camera, camera->targetTexture);
        } else if (screenDrawable) {
            RenderCamera(*camera, sceneTarget);
        }
    }
    if (sceneTarget != nullptr) {
        device_.Blit(sceneTarget, nullptr, device_.BlitMaterial());
    }
    if (screenDrawable && device_.BindTarget(nullptr)) {
        CanvasRenderPass::DrawOverlayCanvases(screen, device_);
    }
    EndFrame();
    // Comes after the frame's last draw, since DrawOf reads these resources until then.
    device_.Resources().ReleaseDestroyed();
}

Image RenderPipeline::RenderFrameToImage(GraphicsContext& context)
{
    RenderFrame(context);
    context.BindFramebuffer();
    const PixelSize size = context.DrawableSize();
    // At least 1x1, so a window of no size still yields an image.
    Image image(std::max(size.width, 1), std::max(size.height, 1));
    // Alignment 1 means rows carry no padding. glReadPixels returns the bottom row first, hence
    // the flip afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    image.FlipVertically();
    return image;
}

std::shared_ptr<RenderTexture> RenderPipeline::SceneTarget(PixelSize screen)
{
    const RenderPipelineAsset* asset = QualitySettings::renderPipeline().get();
    const PixelSize drawn = Screen::RequestedResolution().value_or(screen);
    const float scale = asset != nullptr ? std::clamp(asset->renderScale, kMinRenderScale, kMaxRenderScale) : 1.0f;
    const int samples = asset != nullptr ? std::max(asset->msaaSampleCount, 1) : 1;
    const bool opaqueTexture = asset != nullptr && asset->supportsCameraOpaqueTexture;
    // Drawing straight to the screen saves a target and the final blit. The opaque texture rules
    // that out, because RenderCamera copies it from a target texture and never from the screen.
    if (drawn == screen && scale == 1.0f && samples == 1 && !opaqueTexture) {
        return nullptr;
    }
    // Rounds up and keeps at least one pixel: 721 pixels at scale 0.5 give 360.5, so 361.
    const auto scaled = [scale](int pixels) { return std::max(static_cast<int>(std::ceil(pixels * scale)), 1); };
    RenderTextureDescriptor descriptor(scaled(drawn.width), scaled(drawn.height), RenderTextureFormat::RGBA8, 24);
    descriptor.msaaSamples = samples;
    Provide(sceneColor_, descriptor, "SceneColor");
    return sceneColor_;
}

void RenderPipeline::RenderCamera(Camera& camera, const std::shared_ptr<RenderTexture>& target)
{
    const PixelSize size = target != nullptr ? PixelSize{target->Width(), target->Height()} : device_.ScreenSize();
    const CameraView view = camera.View(size);
    CollectDraws(camera, view);
    // OpaqueItems and the split into two draw passes below depend on this order.
    drawList_.Sort();
    const Matrix4x4 viewProjection = view.ProjectionMatrix() * view.WorldToCameraMatrix();
    if (HasFlag(camera.depthTextureMode, DepthTextureMode::Depth)) {
        RenderDepthTexture(view, size, viewProjection);
    }
    RenderShadowMap(view);
    device_.SetCameraPosition(view.position);
    // The depth and shadow passes may have left their own textures bound, so the camera's target
    // is bound after both. If the viewport is empty nothing is drawn, yet the list is still
    // emptied and the callbacks still run.
    device_.BindTarget(target.get());
    if (SetViewport(view.pixelRect)) {
        Clear(device_, camera, view);
        const std::span<const DrawItem> opaque = OpaqueItems(drawList_.Items());
        DrawItems(opaque, viewProjection);
        const RenderPipelineAsset* asset = QualitySettings::renderPipeline().get();
        if (asset != nullptr && asset->supportsCameraOpaqueTexture && target != nullptr &&
            target->Format() != RenderTextureFormat::Depth) {
            CopyOpaqueTexture(target);
            // The copy draws into another target, so the camera's target, viewport and scissor are
            // set again for the transparent items.
            device_.BindTarget(target.get());
            SetViewport(view.pixelRect);
        }
        DrawItems(drawList_.Items().subspan(opaque.size()), viewProjection);
        CanvasRenderPass::DrawCameraCanvases(camera, view, device_);
        glDisable(GL_SCISSOR_TEST);
    }
    // Emptied before the callbacks, because the items hold raw pointers to renderers and materials
    // that a callback may destroy. The next camera also relies on starting with an empty list.
    drawList_.Clear();
    SendPostRender(camera);
}

void RenderPipeline::CollectDraws(const Camera& camera, const CameraView& view)
{
    for (Renderer* renderer : Renderer::EnabledRenderers()) {
        // Has to come before the mesh and bounds are read, so that they belong to this view.
        PrepareIfViewDependent(*renderer, camera, view);
        const Mesh* mesh = renderer->RenderedMesh();
        const int layerBit = 1 << renderer->GetGameObject()->Layer();
        if (mesh == nullptr || (camera.cullingMask & layerBit) == 0) {
            continue;
        }
        const Vector3 toCentre = renderer->GetBounds().center - view.position;
        // An orthographic view orders by depth along its forward axis, where sideways offset has
        // no meaning. Looking along z from the origin, a centre at (30, 0, 4) has distance 4,
        // against about 30.3 in perspective.
        const float distance = view.orthographic ? Vector3::Dot(toCentre, view.Forward()) : toCentre.Magnitude();
        const auto& materials = renderer->SharedMaterials();
        // A sub-mesh needs a material at its own index: 3 sub-meshes with 2 materials draw the
        // first 2, and surplus materials are ignored.
        const int drawn = std::min(mesh->SubMeshCount(), static_cast<int>(materials.size()));
        for (int subMesh = 0; subMesh < drawn; ++subMesh) {
            const Material* material = materials[static_cast<std::size_t>(subMesh)].get();
            if (material != nullptr && material->shader != nullptr) {
                drawList_.Add({renderer, subMesh, material, material->renderQueue, distance});
            }
        }
    }
}

void RenderPipeline::RenderDepthTexture(const CameraView& view, PixelSize size, const Matrix4x4& viewProjection)
{
    Provide(cameraDepth_, RenderTextureDescriptor(size.width, size.height, RenderTextureFormat::Depth),
            "CameraDepthTexture");
    device_.BindTarget(cameraDepth_.get());
    if (SetViewport(view.pixelRect)) {
        device_.Clear(true, false, kFrameBackground);
        // Uses the items' own materials, so vertices a shader moves or fragments it discards are
        // reflected in the depth too.
        DrawItems(OpaqueItems(drawList_.Items()), viewProjection);
        glDisable(GL_SCISSOR_TEST);
    }
    Shader::SetGlobalTexture("_CameraDepthTexture", cameraDepth_);
}

void RenderPipeline::CopyOpaqueTexture(const std::shared_ptr<RenderTexture>& target)
{
    // A separate texture is needed because GL leaves sampling a texture undefined while it is
    // being drawn into.
    Provide(cameraOpaque_, RenderTextureDescriptor(target->Width(), target->Height(), target->Format()),
            "CameraOpaqueTexture");
    device_.Blit(target, cameraOpaque_.get(), device_.BlitMaterial());
    Shader::SetGlobalTexture("_CameraOpaqueTexture", cameraOpaque_);
}

void RenderPipeline::DrawItems(std::span<const DrawItem> items, const Matrix4x4& viewProjection)
{
    for (const DrawItem& item : items) {
        device_.DrawMesh(DrawOf(*item.renderer, item.subMesh, item.material), viewProjection);
    }
}

void RenderPipeline::RenderShadowMap(const CameraView& view)
{
    // Drops the previous camera's shadows first, so each early return below leaves this camera's
    // draws unshadowed.
    device_.SetShadows({});
    const Light* light = Light::MainDirectional();
    const RenderPipelineAsset* asset = QualitySettings::renderPipeline().get();
    if (light == nullptr || light->shadows == LightShadows::None || light->shadowStrength <= 0.0f || asset == nullptr) {
        return;
    }
    std::vector<DrawItem> casters = ShadowCasters();
    if (casters.empty()) {
        return;
    }
    // Starts from a real caster's box, so the union does not take in the origin by accident.
    Bounds reach = casters.front().renderer->GetBounds();
    for (const DrawItem& caster : casters) {
        reach.Encapsulate(caster.renderer->GetBounds());
    }
    const ShadowCascades::Settings settings{asset->shadowDistance, asset->shadowCascadeCount,
                                            asset->mainLightShadowmapResolution, light->shadowBias};
    std::vector<ShadowCascade> cascades =
        ShadowCascades::Fit(view, light->GetTransform()->Rotation(), reach, settings);
    if (cascades.empty()) {
        return;
    }
    const int resolution = settings.resolution;
    Provide(shadowMap_, RenderTextureDescriptor(resolution, resolution, RenderTextureFormat::Depth), "MainLightShadowMap");
    shadowMap_->filterMode = TextureFilter::Point;
    device_.BindTarget(shadowMap_.get());
    // Cleared once for all cascades, since they share this texture and each draws into its own
    // rectangle of it.
    device_.Clear(true, false, kFrameBackground);
    // Slope-scaled, so surfaces steep to the light do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 2.0f);
    for (const ShadowCascade& cascade : cascades) {
        DrawShadowCasters(casters, cascade);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    // Handed to the device after the casters are drawn, so the map is not set for sampling while
    // it is being written. The cascades are moved because this is their last use.
    device_.SetShadows(
        {shadowMap_, std::move(cascades), view.Forward(), light->shadowStrength, light->shadows == LightShadows::Soft});
}

void RenderPipeline::DrawShadowCasters(std::span<const DrawItem> casters, const ShadowCascade& cascade)
{
    SetViewport(cascade.pixels);
    for (const DrawItem& caster : casters) {
        if (!CastsInto(caster.renderer->GetBounds(), cascade)) {
            continue;
        }
        MeshDraw draw = DrawOf(*caster.renderer, caster.subMesh, shadowDepth_.get());
        // Rigid and skinned casters need different depth materials, as the skinned one has bone
        // matrices to apply.
        if (draw.boneMatrices != nullptr) {
            draw.material = shadowDepthSkinned_.get();
        }
        device_.DrawMesh(draw, cascade.lightViewProjection);
    }
}

MeshDraw RenderPipeline::DrawOf(const Renderer& renderer, int subMesh, const Material* material)
{
    const GpuResources::BoneMatrices bones = device_.Resources().BoneMatricesOf(renderer);
    // Bone matrices already take vertices to world space, so the object matrix must be identity or
    // the transform would be applied twice.
    return {renderer.RenderedMesh(), subMesh, material,
            bones.texture != nullptr ? Matrix4x4::identity : renderer.GetTransform()->LocalToWorldMatrix(),
            &renderer.PropertyBlock(), bones.texture, bones.count};
}

void RenderPipeline::UploadSkinning()
{
    for (const Renderer* renderer : Renderer::EnabledRenderers()) {
        if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            device_.Resources().UploadBoneMatrices(*skinned, skinned->SkinMatrices());
        }
    }
}

} // namespace engine

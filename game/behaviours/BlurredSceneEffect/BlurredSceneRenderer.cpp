/*
 * Turns one frame of a scene camera into a blurred texture. Initialize builds the material,
 * textures and weights and points the capture camera at its texture; CoCapture refuses to run
 * before that, then hands over to a coroutine. The coroutine enables the capture camera, waits one
 * frame for it to draw, and blurs the result in two passes through a temporary texture. Awake and
 * Initialize both leave the capture camera disabled, so it draws only when a capture asks for it.
 */
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector4.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/routine/Wait.h"
#include "game/utilities/MathUtilities.h"

namespace BlurredSceneEffect {

namespace {

// A minimised window reports a size of 0; a texture needs at least one pixel.
int ScaledSide(int screenSide, float scale)
{
    // Rounds up, then raises to 1: a side of 1081 at scale 0.5 is 540.5 and becomes 541.
    return std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenSide) * scale)));
}

engine::RenderTextureDescriptor ScreenDescriptor(const engine::Vector2& scale, engine::RenderTextureFormat format,
                                                 int depthBufferBits)
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    return {ScaledSide(device.ScreenWidth(), scale.x), ScaledSide(device.ScreenHeight(), scale.y), format,
            depthBufferBits};
}

} // namespace

void BlurredSceneRenderer::Awake()
{
    // Initialize comes only when a caller asks for it, so the camera is switched off here already.
    if (_captureCamera.IsAlive()) {
        _captureCamera->SetEnabled(false);
    }
}

void BlurredSceneRenderer::Initialize()
{
    if (!_captureCamera.IsAlive()) {
        engine::Log::Error("[BlurredSceneRenderer.Initialize] " + GetGameObject()->Name() + ": _captureCamera is not set");
    }
    if (_blurShader == nullptr) {
        engine::Log::Error("[BlurredSceneRenderer.Initialize] " + GetGameObject()->Name() + ": _blurShader is not set");
    }
    _blurMaterial = std::make_shared<engine::Material>(_blurShader);
    // The camera draws a scene and needs the depth buffer; the blur textures are filled by
    // full-screen passes and get none.
    _captureRenderTexture = std::make_shared<engine::RenderTexture>(
        ScreenDescriptor(_captureRenderTextureScale, engine::RenderTextureFormat::DefaultHDR, 24));
    _captureRenderTexture->name = "CaptureRenderTexture";
    _tmpBlurRenderTexture = CreateBlurRenderTexture("TmpBlurRenderTexture");
    _blurRenderTexture = CreateBlurRenderTexture("BlurRenderTexture");
    if (_captureCamera.IsAlive()) {
        _captureCamera->SetEnabled(false);
        _captureCamera->targetTexture = _captureRenderTexture;
    }
    // Computed once from the sigma of this moment, so a later change of _blurSigma has no effect
    // until Initialize runs again.
    _blurWeights = Utilities::MathUtilities::GetGaussianBlurWeights(static_cast<float>(BLUR_NUM), _blurSigma);
}

std::shared_ptr<engine::RenderTexture> BlurredSceneRenderer::CreateBlurRenderTexture(const char* name) const
{
    auto texture = std::make_shared<engine::RenderTexture>(
        ScreenDescriptor(_blurRenderTextureScale, engine::RenderTextureFormat::RGBA8, 0));
    texture->name = name;
    return texture;
}

bool BlurredSceneRenderer::CanCapture() const { return _captureCamera.IsAlive() && _blurShader != nullptr; }

// A plain function rather than a coroutine, so the error is thrown at the call itself and not when
// the routine is resumed. The raw pointer becomes a Ref before any wait, which lets the coroutine
// notice a destroyed camera.
engine::Routine BlurredSceneRenderer::CoCapture(engine::Camera* sceneCamera)
{
    if (_blurRenderTexture == nullptr) {
        throw engine::ProgrammingError("BlurredSceneRenderer::CoCapture on " + GetGameObject()->Name() +
                                       " before Initialize");
    }
    return CoCaptureAndBlur(sceneCamera);
}

engine::Routine BlurredSceneRenderer::CoCaptureAndBlur(engine::Ref<engine::Camera> sceneCamera)
{
    // Nothing has been switched on yet, so ending here leaves no state to undo, and the blurred
    // texture keeps its content.
    if (!CanCapture() || !sceneCamera.IsAlive()) {
        co_return;
    }
    // The caller's routine may outlive this component.
    const engine::Ref<BlurredSceneRenderer> self(this);
    _captureCamera->SetEnabled(true);
    // Copied once, before the wait: the capture uses the pose and lens the scene camera has at
    // this moment.
    CopyView(*sceneCamera);
    // The capture texture holds the new view only after the enabled camera has rendered, so the
    // blur must wait for the next frame.
    co_await engine::NextFrame();
    // The order matters: self lives in the coroutine's frame, while _captureCamera is a member
    // that may no longer be read once the component is gone.
    if (!self.IsAlive() || !_captureCamera.IsAlive()) {
        co_return;
    }
    Blur();
    _captureCamera->SetEnabled(false);
}

void BlurredSceneRenderer::CopyView(const engine::Camera& sceneCamera)
{
    const engine::Transform* from = sceneCamera.GetTransform();
    _captureCamera->GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
    _captureCamera->fieldOfView = sceneCamera.fieldOfView;
    _captureCamera->nearClipPlane = sceneCamera.nearClipPlane;
    _captureCamera->farClipPlane = sceneCamera.farClipPlane;
}

void BlurredSceneRenderer::Blur()
{
    // Both passes step two capture texels, whatever texture they read.
    const float width = static_cast<float>(_captureRenderTexture->Width());
    const float height = static_cast<float>(_captureRenderTexture->Height());
    // A capture of 960 by 540 gives steps of 1/480 and 1/270, in texture coordinates.
    _blurMaterial->SetVector("_TexelSize", engine::Vector4(1.0f / (width * 0.5f), 1.0f / (height * 0.5f), 0, 0));
    _blurMaterial->SetFloatArray("_BlurWeights", _blurWeights);
    _blurMaterial->SetFloat("_IsHorizontal", 1);
    // A pass should not read the texture it writes, hence the temporary one between them. Two
    // passes of 25 samples cost 50 per pixel, where a single square kernel would cost 625.
    engine::Graphics::Blit(_captureRenderTexture, _tmpBlurRenderTexture, *_blurMaterial);
    _blurMaterial->SetFloat("_IsHorizontal", 0);
    engine::Graphics::Blit(_tmpBlurRenderTexture, _blurRenderTexture, *_blurMaterial);
}

void BlurredSceneRenderer::Fields(engine::FieldVisitor& v)
{
    v.Field("_captureCamera", _captureCamera);
    v.Field("_captureRenderTextureScale", _captureRenderTextureScale);
    v.Field("_blurShader", _blurShader);
    v.Field("_blurRenderTextureScale", _blurRenderTextureScale);
    v.Field("_blurSigma", _blurSigma);
    v.Field("_blurWeights", _blurWeights);
}

} // namespace BlurredSceneEffect

PENMARROW_REGISTER_COMPONENT(BlurredSceneEffect::BlurredSceneRenderer);

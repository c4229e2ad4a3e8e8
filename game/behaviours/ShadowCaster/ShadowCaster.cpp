/*
 * Sets up a shadow camera and shares its results with shaders through global properties. Awake
 * publishes the settings and gives the camera its first target; Update switches the camera by
 * shadow strength. After a render, OnPostRender swaps the buffers if there are two, retargets the
 * camera, then publishes the finished texture and the matrix. WriteTarget and PublishTexture
 * choose between the double buffer and the single texture by the same flag, so the camera and the
 * receivers stay in step.
 */
#include "game/behaviours/ShadowCaster/ShadowCaster.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/behaviours/ShadowCaster/DoubleBuffer.h"

namespace Utilities {

namespace {

// Strengths up to and including this value switch the shadow camera off.
constexpr float kMinimumShadowAmount = 0.01f;

} // namespace

void ShadowCaster::Awake()
{
    engine::Shader::SetGlobalColor("_ShadowColor", _shadowColor);
    engine::Shader::SetGlobalFloat("_ShadowAmount", _shadowAmount);
    engine::Shader::SetGlobalFloat("_ShadowAreaFade", _shadowAreaFade);
    // Without a live camera the shadow settings are still published.
    if (_shadowCasterCamera.IsAlive()) {
        _shadowCasterCamera->targetTexture = WriteTarget();
    }
    engine::Shader::SetGlobalFloat(PlayableRuntimeProperty, 0.0f);
    engine::Log::Message(std::string("[ShadowCaster] ") + PlayableRuntimeProperty + ": 0");
}

void ShadowCaster::Update()
{
    // Checked on each update, so a strength set through SetShadowAmount takes effect on the camera
    // at the next one.
    if (_shadowCasterCamera.IsAlive()) {
        _shadowCasterCamera->SetEnabled(_shadowAmount > kMinimumShadowAmount);
    }
}

void ShadowCaster::OnPostRender()
{
    if (!_shadowCasterCamera.IsAlive()) {
        return;
    }
    // Swapping comes before the two uses below. If the camera has just drawn into slot 0, the
    // index becomes 1: Write now gives slot 1 for the next render and Read gives the finished slot
    // 0.
    if (_enabledDoubleBuffer) {
        _doubleBuffer->Swap();
    }
    _shadowCasterCamera->targetTexture = WriteTarget();
    PublishTexture();
    const engine::CameraView view = _shadowCasterCamera->View();
    // Projection times view, so a world position is taken into camera space first and projected
    // second.
    PublishViewProjection(engine::GL::GetGPUProjectionMatrix(view.ProjectionMatrix(), true) *
                          view.WorldToCameraMatrix());
}

std::shared_ptr<engine::RenderTexture> ShadowCaster::WriteTarget() const
{
    return _enabledDoubleBuffer ? _doubleBuffer->Write() : _shadowRenderTexture;
}

void ShadowCaster::PublishTexture()
{
    // In debug mode the UV texture, when assigned, stands in for the shadow texture; the camera
    // goes on rendering to its usual target.
    if (_isDebug && _uvTexture != nullptr) {
        engine::Shader::SetGlobalTexture("_ShadowCasterTexture", _uvTexture);
    } else {
        engine::Shader::SetGlobalTexture("_ShadowCasterTexture",
                                         _enabledDoubleBuffer ? _doubleBuffer->Read() : _shadowRenderTexture);
    }
}

void ShadowCaster::PublishViewProjection(const engine::Matrix4x4& viewProjection)
{
    for (int k = 0; k < 4; ++k) {
        // Split into vectors, so a shader has to reassemble them as columns, not rows.
        engine::Shader::SetGlobalVector("_ShadowCasterMatrixViewProjection_" + std::to_string(k),
                                        viewProjection.GetColumn(k));
    }
}

void ShadowCaster::SetRotation(const engine::Vector3& rotation)
{
    // Needs a live camera.
    _shadowCasterCamera->GetTransform()->SetRotation(engine::Quaternion::Euler(rotation));
}

void ShadowCaster::SetShadowAmount(float shadowAmount)
{
    // Stored as well as published, because Update compares the stored value with the minimum.
    _shadowAmount = shadowAmount;
    engine::Shader::SetGlobalFloat("_ShadowAmount", _shadowAmount);
}

void ShadowCaster::Fields(engine::FieldVisitor& v)
{
    v.Field("_shadowCasterCamera", _shadowCasterCamera);
    v.Field("_shadowRenderTexture", _shadowRenderTexture);
    v.Field("_doubleBuffer", _doubleBuffer);
    v.Field("_enabledDoubleBuffer", _enabledDoubleBuffer);
    v.Field("_shadowColor", _shadowColor);
    v.Field("_shadowAmount", _shadowAmount);
    v.Field("_shadowAreaFade", _shadowAreaFade);
    v.Field("_uvTexture", _uvTexture);
    v.Field("_isDebug", _isDebug);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ShadowCaster);

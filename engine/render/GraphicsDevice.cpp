/*
 * Turns mesh draws, blits, the sky and clears into GL calls on the bound target. BindTarget picks
 * the framebuffer; DrawMesh, Blit and DrawSky set the GL state they need and then go through
 * Submit, which looks up the shader and mesh in the resource cache, writes the uniforms and draws.
 * Lighting, camera position and shadows are kept in the device and read by Submit, so they have to
 * be set before the draws they are meant for. Living devices are kept in a list whose last entry
 * is the current one.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/core/Mesh.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/CameraView.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mirroring.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scenes/SceneEnvironment.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

namespace {

std::vector<GraphicsDevice*>& Devices()
{
    // Allocated once and never freed, so a device destroyed during program exit can still take
    // itself off the list.
    static auto* devices = new std::vector<GraphicsDevice*>();
    return *devices;
}

std::array<float, 3> Rgb(const Color& color, float scale = 1.0f)
{
    return {color.r * scale, color.g * scale, color.b * scale};
}

// A view into the matrix, not a copy, so the matrix has to outlive the use of the span.
std::span<const float, 16> Values(const Matrix4x4& matrix)
{
    return std::span<const float, 16>(matrix.values);
}

void SetBlending(int renderQueue)
{
    // Both branches set blending and depth writes, since GL keeps what the previous draw left. A
    // source alpha of 0.25 gives 0.25 of the new colour plus 0.75 of what is already there.
    if (RenderQueue::IsTransparent(renderQueue)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Clockwise triangles face the camera; a mirroring transform turns them round.
void SetFrontFace(const Matrix4x4& modelMatrix)
{
    glFrontFace(Mirrors(modelMatrix) ? GL_CCW : GL_CW);
}

void SetCulling(CullMode mode)
{
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Front ? GL_FRONT : GL_BACK);
}

} // namespace

GraphicsDevice::GraphicsDevice()
    : quad_(PrimitiveMesh::Quad()), blitMaterial_(std::make_shared<Material>("Hidden/Blit"))
{
    Devices().push_back(this);
}

GraphicsDevice::~GraphicsDevice()
{
    std::erase(Devices(), this);
}

GraphicsDevice* GraphicsDevice::Current()
{
    // With devices A and then B, B is current. Destroying B makes A current again, while
    // destroying A first leaves B current.
    return Devices().empty() ? nullptr : Devices().back();
}

PixelSize GraphicsDevice::ScreenSize() const
{
    return screen_ != nullptr ? screen_->DrawableSize() : PixelSize{};
}

std::optional<PixelSize> GraphicsDevice::BindTarget(RenderTexture* target)
{
    // A scissor box left on by earlier drawing would clip everything drawn into the new target.
    // This is switched off even when there is no screen and nothing gets bound.
    glDisable(GL_SCISSOR_TEST);
    if (target != nullptr) {
        resources_.RenderTargetFor(*target).Bind();
        return PixelSize{target->Width(), target->Height()};
    }
    if (screen_ == nullptr) {
        return std::nullopt;
    }
    screen_->BindFramebuffer();
    return ScreenSize();
}

void GraphicsDevice::Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth)
{
    // glClear obeys the write masks, and a transparent draw leaves depth writes off, so each mask
    // is opened before its buffer is cleared. With both flags false the mask stays 0 and nothing
    // is cleared.
    GLbitfield buffers = 0;
    if (clearColor) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (FrameCapture::Recording()) {
        FrameCapture::OnClear(buffers);
    }
    glClear(buffers);
}

void GraphicsDevice::RefreshLighting()
{
    // Starting from the defaults means that without a main directional light the colour is black,
    // not that of the light found last time.
    lighting_ = Lighting{};
    // The scaled colour is not clamped: a channel of 0.5 at intensity 3 is passed on as 1.5.
    lighting_.ambient = Rgb(RenderSettings::ambientLight(), RenderSettings::ambientIntensity());
    const SceneEnvironment& environment = RenderSettings::Environment();
    lighting_.fogColor = Rgb(environment.fogColor);
    lighting_.fogParams = {environment.fogStartDistance, environment.fogEndDistance, environment.fog ? 1.0f : 0.0f};
    if (const Light* light = Light::MainDirectional()) {
        const Vector3 direction = light->GetTransform()->Forward();
        lighting_.direction = {direction.x, direction.y, direction.z};
        lighting_.color = Rgb(light->color, light->intensity);
    }
}

void GraphicsDevice::DrawMesh(const MeshDraw& draw, const Matrix4x4& viewProjection)
{
    // The state is set anew for each mesh because Blit and DrawSky leave the depth test, culling
    // and blending off; they restore only depth writes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const CullMode cullMode = draw.material->cullMode;
    SetCulling(cullMode);
    SetBlending(draw.material->renderQueue);
    SetFrontFace(draw.model);
    Submit(draw, viewProjection);
    if (cullMode != CullMode::Back) {
        SetCulling(CullMode::Back);
    }
}

void GraphicsDevice::Blit(const std::shared_ptr<RenderTexture>& source, RenderTexture* dest, const Material& material)
{
    if (!BindTarget(dest)) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    ShaderPropertySet sourceValues;
    // With no source, "_MainTex" is left to the material and the shader globals.
    if (source != nullptr) {
        sourceValues.SetTexture("_MainTex", source);
    }
    // The quad spans -0.5..0.5; twice that is the whole of clip space.
    Submit({quad_.get(), 0, &material, Matrix4x4::Scale({2.0f, 2.0f, 1.0f}), &sourceValues}, Matrix4x4::identity);
    glDepthMask(GL_TRUE);
}

void GraphicsDevice::DrawSky(const Material& material, const CameraView& view)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The inverse camera rotation turns world directions into view directions; the projection then
    // takes them to clip space, and inverting the product goes the other way. The camera's
    // position is left out, so moving the camera does not shift the sky.
    const Matrix4x4 lookRotation = Matrix4x4::Rotate(Quaternion::Inverse(view.rotation));
    ShaderPropertySet skyValues;
    skyValues.SetMatrix("u_ClipToWorldDirection", (view.ProjectionMatrix() * lookRotation).Inverse());
    Submit({quad_.get(), 0, &material, Matrix4x4::Scale({2.0f, 2.0f, 1.0f}), &skyValues}, Matrix4x4::identity);
    glDepthMask(GL_TRUE);
}

const Material& GraphicsDevice::BlitMaterial()
{
    return *blitMaterial_;
}

void GraphicsDevice::Submit(const MeshDraw& draw, const Matrix4x4& viewProjection)
{
    if (draw.material->shader == nullptr) {
        return;
    }
    const GpuResources::CompiledShader* shader = resources_.ShaderFor(*draw.material->shader);
    if (shader == nullptr) {
        return;
    }
    const GpuMesh& mesh = resources_.MeshFor(*draw.mesh);
    const ShaderProgram& program = shader->program;
    program.Use();
    // Ordered from strongest to weakest: the draw's own values, the material's, then the globals.
    // This is how a blit's source takes the place of the material's "_MainTex" without changing
    // the material.
    const ShaderPropertySet* layers[] = {draw.overrides, draw.material, &Shader::Globals()};
    shader->uniforms.Apply(layers, resources_);
    program.SetMatrix4("u_ModelMatrix", Values(draw.model));
    program.SetMatrix4("u_ViewProjection", Values(viewProjection));
    program.SetVector3("u_LightDirection", lighting_.direction);
    program.SetVector3("u_LightColor", lighting_.color);
    program.SetVector3("u_AmbientColor", lighting_.ambient);
    program.SetVector3("u_FogColor", lighting_.fogColor);
    program.SetVector3("u_FogParams", lighting_.fogParams);
    program.SetVector3("u_CameraPosition", cameraPosition_);
    WriteShadowUniforms(*shader);
    if (draw.boneMatrices != nullptr) {
        if (const int unit = shader->uniforms.TextureUnitOf("u_BoneMatrices"); unit >= 0) {
            draw.boneMatrices->Bind(unit);
        }
        program.SetInt("u_BoneCount", draw.boneCount);
    }
    mesh.DrawSubMesh(draw.subMesh);
}

void GraphicsDevice::WriteShadowUniforms(const GpuResources::CompiledShader& shader)
{
    static constexpr std::array<const char*, 4> kMatrices{"u_WorldToShadow[0]", "u_WorldToShadow[1]",
                                                          "u_WorldToShadow[2]", "u_WorldToShadow[3]"};
    const ShaderProgram& program = shader.program;
    const int unit = shader.uniforms.TextureUnitOf("u_ShadowMap");
    if (shadows_.map == nullptr || unit < 0) {
        // Uniforms keep their values in the program between draws, so zeros are written to replace
        // the strength and cascade count of an earlier shadowed draw.
        program.SetVector4("u_ShadowParams", std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f});
        return;
    }
    resources_.RenderTargetFor(*shadows_.map).Sampled().Bind(unit);
    // Cascades past the fourth are dropped. With two, ends becomes {end0, end1, 0, 0} and the
    // count sent is 2; the other two matrices are not written, so only the count tells which ones
    // are valid.
    const std::size_t count = std::min(shadows_.cascades.size(), kMatrices.size());
    std::array<float, 4> ends{0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < count; ++i) {
        program.SetMatrix4(kMatrices[i], Values(shadows_.cascades[i].worldToShadow));
        ends[i] = shadows_.cascades[i].end;
    }
    program.SetVector4("u_ShadowEnds", ends);
    const Vector3& forward = shadows_.viewForward;
    program.SetVector3("u_ShadowForward", std::array<float, 3>{forward.x, forward.y, forward.z});
    // The width of one shadow map texel in texture coordinates: a map 1024 wide gives 1/1024,
    // about 0.00098.
    const float texel = 1.0f / static_cast<float>(shadows_.map->Width());
    program.SetVector4("u_ShadowParams", std::array<float, 4>{shadows_.strength, static_cast<float>(count), texel,
                                                              shadows_.soft ? 1.0f : 0.0f});
}

} // namespace engine

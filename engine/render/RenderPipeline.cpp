#include "engine/render/RenderPipeline.h"

#include "engine/core/Mesh.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewDependentRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace engine {

struct RenderPipeline::Lighting {
    std::array<float, 3> direction{0.0f, 0.0f, 1.0f};
    std::array<float, 3> color{0.0f, 0.0f, 0.0f};
    std::array<float, 3> ambient{0.0f, 0.0f, 0.0f};
};

namespace {

std::array<float, 3> Rgb(const Color& color, float scale = 1.0f)
{
    return {color.r * scale, color.g * scale, color.b * scale};
}

std::span<const float, 16> Values(const Matrix4x4& matrix)
{
    return std::span<const float, 16>(matrix.values);
}

float Determinant3x3(const Matrix4x4& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Viewport and scissor on the camera's pixels; false when it covers none.
bool SetViewport(const Rect& pixels)
{
    const int left = static_cast<int>(std::lround(pixels.x));
    const int bottom = static_cast<int>(std::lround(pixels.y));
    const int width = static_cast<int>(std::lround(pixels.x + pixels.width)) - left;
    const int height = static_cast<int>(std::lround(pixels.y + pixels.height)) - bottom;
    if (width <= 0 || height <= 0) {
        return false;
    }
    glViewport(left, bottom, width, height);
    glScissor(left, bottom, width, height);
    return true;
}

void Clear(const Camera& camera)
{
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor: {
        const Color& background = camera.backgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
}

void SetBlending(int renderQueue)
{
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
    glFrontFace(Determinant3x3(modelMatrix) < 0.0f ? GL_CCW : GL_CW);
}

void BeginFrame(GraphicsContext& context)
{
    context.BindFramebuffer();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void EndFrame()
{
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

std::vector<const Camera*> CamerasByDepth()
{
    std::vector<const Camera*> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Image ReadFramebuffer(PixelSize size)
{
    Image image(size.width, size.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    image.FlipVertically();
    return image;
}

// Geometry that faces the camera is built for each camera that sees it.
void PrepareIfViewDependent(Renderer& renderer, const Camera& camera, const CameraView& view)
{
    auto* viewDependent = dynamic_cast<ViewDependentRenderer*>(&renderer);
    if (viewDependent != nullptr && (camera.cullingMask & (1 << renderer.GetGameObject()->Layer())) != 0) {
        viewDependent->PrepareForView(view);
    }
}

} // namespace

void RenderPipeline::RenderFrame(GraphicsContext& context)
{
    BeginFrame(context);
    const PixelSize screen = context.DrawableSize();
    if (screen.width > 0 && screen.height > 0) {
        Lighting lighting;
        lighting.ambient = Rgb(RenderSettings::ambientLight);
        if (const Light* light = Light::MainDirectional()) {
            const Vector3 direction = light->GetTransform()->Forward();
            lighting.direction = {direction.x, direction.y, direction.z};
            lighting.color = Rgb(light->color, light->intensity);
        }
        for (const Camera* camera : CamerasByDepth()) {
            RenderCamera(*camera, screen, lighting);
        }
    }
    EndFrame();
    resources_.ReleaseDestroyed();
}

Image RenderPipeline::RenderFrameToImage(GraphicsContext& context)
{
    RenderFrame(context);
    context.BindFramebuffer();
    const PixelSize size = context.DrawableSize();
    return ReadFramebuffer({std::max(size.width, 1), std::max(size.height, 1)});
}

void RenderPipeline::RenderCamera(const Camera& camera, PixelSize screen, const Lighting& lighting)
{
    const CameraView view = camera.View(screen);
    if (!SetViewport(view.pixelRect)) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    Clear(camera);
    CollectDraws(camera, view);
    drawList_.Sort();
    const Matrix4x4 viewProjection = view.ProjectionMatrix() * view.WorldToCameraMatrix();
    for (const DrawItem& item : drawList_.Items()) {
        Draw(item, viewProjection, lighting);
    }
    drawList_.Clear();
    glDisable(GL_SCISSOR_TEST);
}

void RenderPipeline::CollectDraws(const Camera& camera, const CameraView& view)
{
    for (Renderer* renderer : Renderer::EnabledRenderers()) {
        PrepareIfViewDependent(*renderer, camera, view);
        const Mesh* mesh = renderer->RenderedMesh();
        const int layerBit = 1 << renderer->GetGameObject()->Layer();
        if (mesh == nullptr || (camera.cullingMask & layerBit) == 0) {
            continue;
        }
        const Vector3 toCentre = renderer->GetBounds().center - view.position;
        const float distance = view.orthographic ? Vector3::Dot(toCentre, view.Forward()) : toCentre.Magnitude();
        const auto& materials = renderer->SharedMaterials();
        const int drawn = std::min(mesh->SubMeshCount(), static_cast<int>(materials.size()));
        for (int subMesh = 0; subMesh < drawn; ++subMesh) {
            const Material* material = materials[static_cast<std::size_t>(subMesh)].get();
            if (material != nullptr && material->shader != nullptr) {
                drawList_.Add({renderer, subMesh, material, material->renderQueue, distance});
            }
        }
    }
}

void RenderPipeline::Draw(const DrawItem& item, const Matrix4x4& viewProjection, const Lighting& lighting)
{
    const GpuResources::CompiledShader* shader = resources_.ShaderFor(*item.material->shader);
    if (shader == nullptr) {
        return;
    }
    const GpuMesh& mesh = resources_.MeshFor(*item.renderer->RenderedMesh());
    const Matrix4x4& modelMatrix = item.renderer->GetTransform()->LocalToWorldMatrix();
    SetBlending(item.renderQueue);
    SetFrontFace(modelMatrix);

    const ShaderProgram& program = shader->program;
    program.Use();
    const ShaderPropertySet* layers[] = {&item.renderer->PropertyBlock(), item.material, &Shader::Globals()};
    shader->uniforms.Apply(layers, resources_);
    program.SetMatrix4("u_ModelMatrix", Values(modelMatrix));
    program.SetMatrix4("u_ViewProjection", Values(viewProjection));
    program.SetVector3("u_LightDirection", lighting.direction);
    program.SetVector3("u_LightColor", lighting.color);
    program.SetVector3("u_AmbientColor", lighting.ambient);
    mesh.DrawSubMesh(item.subMesh);
}

} // namespace engine

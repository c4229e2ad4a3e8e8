#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/platform/PixelSize.h"
#include "engine/render/GpuResources.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/ShadowCascades.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GraphicsContext;
class Material;
class Mesh;
struct CameraView;
class RenderTexture;

// Drawing into the GL context current when it was made: its screen, the render textures it
// holds storage for, mesh draws, blits and clears. The screen is the frame of the graphics
// context last given; until one is, drawing to the screen does nothing. The device made last
// and still alive is the current one, which the static drawing calls (blits, command lists,
// clears) go to. It must go while its context is current.
class GraphicsDevice {
public:
    // The main light's shadow map as the draws that follow sample it.
    struct MainLightShadows {
        // Null: nothing is shadowed.
        std::shared_ptr<RenderTexture> map;
        std::vector<ShadowCascade> cascades;
        // The view the cascades slice, whose depth picks a point's cascade.
        Vector3 viewForward = Vector3::forward;
        float strength = 0.0f;
        bool soft = false;
    };

    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Null when no device exists: there is nothing to draw into (headless without pictures).
    static GraphicsDevice* Current();

    GpuResources& Resources() noexcept { return resources_; }
    // The context whose frame is the screen; it must outlive the device or be replaced first.
    void SetScreen(GraphicsContext& screen) noexcept { screen_ = &screen; }
    // Zero before a screen is given.
    PixelSize ScreenSize() const;

    // Directs drawing into target (null: the screen) with the viewport over all of it and the
    // scissor test off; its size, or nothing (and nothing bound) for a screen not yet given.
    std::optional<PixelSize> BindTarget(RenderTexture* target);
    // Clears the bound target (within the scissor box while the scissor test is on).
    void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.0f);

    // Takes the main directional light and the active scene's ambient light and fog for the
    // draws that follow.
    void RefreshLighting();
    // Where the camera drawing next is, for the fog of the draws that follow.
    void SetCameraPosition(const Vector3& position) noexcept { cameraPosition_ = {position.x, position.y, position.z}; }
    void SetShadows(MainLightShadows shadows) { shadows_ = std::move(shadows); }
    // Into the bound target: depth-tested, faces culled as the material's cull mode says
    // (mirroring model matrices turn the winding round; back faces are culled again after);
    // transparent queues blend and leave the depth alone.
    void DrawMesh(const MeshDraw& draw, const Matrix4x4& viewProjection);
    // Covers all of dest (null: the screen, when given) with the material, its shader seeing source (when
    // given) as "_MainTex" over the material's own values: the quad is drawn with identity
    // view-projection and a model matrix that stretches it over the target, with no depth
    // test, culling or blending. Source is sampled as its filter says, so sizes may differ.
    void Blit(const std::shared_ptr<RenderTexture>& source, RenderTexture* dest, const Material& material);
    // Covers the bound target's viewport with the material, drawn behind everything that
    // follows (no depth test or write, culling or blending). Its shader sees, as
    // "u_ClipToWorldDirection", the matrix that turns a clip-space point (x, y, 1, 1) into the
    // world direction (after dividing by w) the camera of that view looks along there.
    void DrawSky(const Material& material, const CameraView& view);
    // "Hidden/Blit": a plain copy.
    const Material& BlitMaterial();

private:
    struct Lighting {
        std::array<float, 3> direction{0.0f, 0.0f, 1.0f};
        std::array<float, 3> color{0.0f, 0.0f, 0.0f};
        std::array<float, 3> ambient{0.0f, 0.0f, 0.0f};
        std::array<float, 3> fogColor{0.0f, 0.0f, 0.0f};
        // Start and end distance, and 1 while there is fog.
        std::array<float, 3> fogParams{0.0f, 0.0f, 0.0f};
    };

    void Submit(const MeshDraw& draw, const Matrix4x4& viewProjection);
    void WriteShadowUniforms(const GpuResources::CompiledShader& shader);

    GraphicsContext* screen_ = nullptr;
    GpuResources resources_;
    Lighting lighting_;
    std::array<float, 3> cameraPosition_{0.0f, 0.0f, 0.0f};
    MainLightShadows shadows_;
    std::shared_ptr<Mesh> quad_;
    std::shared_ptr<Material> blitMaterial_;
};

} // namespace engine

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/platform/PixelSize.h"
#include "engine/render/GpuResources.h"
#include "engine/render/MeshDraw.h"

#include <array>
#include <memory>

namespace engine {

class GraphicsContext;
class Material;
class Mesh;
class RenderTexture;

// Drawing into one GL context: its screen, the render textures it holds storage for, mesh
// draws, blits and clears. The device made last and still alive is the current one, which the
// static drawing calls (blits, command lists, clears) go to. It must go while its context is
// current.
class GraphicsDevice {
public:
    explicit GraphicsDevice(GraphicsContext& context);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Null when no device exists: there is nothing to draw into (headless without pictures).
    static GraphicsDevice* Current();

    GpuResources& Resources() noexcept { return resources_; }
    PixelSize ScreenSize() const;

    // Directs drawing into target (null: the screen) with the viewport over all of it and the
    // scissor test off; returns its size.
    PixelSize BindTarget(RenderTexture* target);
    // Clears the bound target (within the scissor box while the scissor test is on).
    void Clear(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth = 1.0f);

    // Takes the main directional light and the ambient light for the draws that follow.
    void RefreshLighting();
    // Into the bound target: depth-tested, back faces culled (mirroring model matrices turn
    // the winding round); transparent queues blend and leave the depth alone.
    void DrawMesh(const MeshDraw& draw, const Matrix4x4& viewProjection);
    // Covers all of dest (null: the screen) with the material, its shader seeing source (when
    // given) as "_MainTex" over the material's own values: the quad is drawn with identity
    // view-projection and a model matrix that stretches it over the target, with no depth
    // test, culling or blending. Source is sampled as its filter says, so sizes may differ.
    void Blit(const std::shared_ptr<RenderTexture>& source, RenderTexture* dest, const Material& material);
    // "Hidden/Blit": a plain copy.
    const Material& BlitMaterial();

private:
    struct Lighting {
        std::array<float, 3> direction{0.0f, 0.0f, 1.0f};
        std::array<float, 3> color{0.0f, 0.0f, 0.0f};
        std::array<float, 3> ambient{0.0f, 0.0f, 0.0f};
    };

    void Submit(const MeshDraw& draw, const Matrix4x4& viewProjection);

    GraphicsContext& context_;
    GpuResources resources_;
    Lighting lighting_;
    std::shared_ptr<Mesh> quad_;
    std::shared_ptr<Material> blitMaterial_;
};

} // namespace engine

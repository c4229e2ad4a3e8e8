#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/render/GlCapabilities.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderUniforms.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class Renderer;
class RenderTexture;
class Shader;
class Texture;

// The GL copies of shaders, textures, meshes, render textures and bone matrices for one GL
// context: made when first used, refreshed when their source changes, let go by
// ReleaseDestroyed once the source is destroyed (or a render texture released). It is made
// and must be destroyed while its context is current.
class GpuResources {
public:
    struct CompiledShader {
        ShaderProgram program;
        ShaderUniforms uniforms;
    };

    GpuResources();

    const GlCapabilities& Capabilities() const noexcept { return capabilities_; }

    // Null when the shader does not compile or link; that is logged once.
    const CompiledShader* ShaderFor(const Shader& shader);
    const Texture2D& TextureFor(const Texture& texture);
    // One white texel, for samplers given no texture.
    const Texture2D& WhiteTexture();
    const GpuMesh& MeshFor(const Mesh& mesh);

    // The storage of a render texture, made (and the texture marked created) when missing or
    // out of date; throws runtime_error when GL cannot make it.
    RenderTarget& RenderTargetFor(RenderTexture& texture);
    void Forget(const RenderTexture& texture);
    // What the context makes for a render texture: float colour it cannot render to becomes
    // RGBA8, full floats it cannot filter are point-sampled, samples are capped at its limit.
    static RenderTargetFormat TargetFormatFor(const RenderTexture& texture, const GlCapabilities& capabilities);

    struct BoneMatrices {
        // Null when none were uploaded.
        const Texture2D* texture = nullptr;
        int count = 0;
    };
    // A renderer's skinning matrices as a float texture, four texels (columns) a matrix, 256
    // matrices a row; replaced by each call.
    void UploadBoneMatrices(const Renderer& renderer, std::span<const Matrix4x4> matrices);
    // The last upload for the renderer.
    BoneMatrices BoneMatricesOf(const Renderer& renderer) const;

    void ReleaseDestroyed();

private:
    using Source = std::shared_ptr<detail::ObjectControl>;

    struct ShaderEntry {
        Source source;
        std::optional<CompiledShader> compiled;
    };
    struct TextureEntry {
        Source source;
        Texture2D texture;
        std::uint64_t version;
        TextureFilter filter;
        TextureWrap wrap;
    };
    struct MeshEntry {
        Source source;
        GpuMesh mesh;
    };
    struct RenderTargetEntry {
        Source source;
        const RenderTexture* texture;
        std::uint64_t version;
        RenderTarget target;
    };
    struct BoneEntry {
        Source source;
        std::optional<Texture2D> texture;
        int count = 0;
        std::vector<float> texels;
    };

    template <class Entry>
    using Cache = std::unordered_map<const detail::ObjectControl*, Entry>;

    static std::optional<CompiledShader> Compile(const Shader& shader);
    static void Refresh(TextureEntry& entry, const Texture& texture);
    RenderTarget MakeRenderTarget(const RenderTexture& texture) const;
    static void Refresh(RenderTargetEntry& entry, const RenderTexture& texture, const GlCapabilities& capabilities);

    GlCapabilities capabilities_;
    Cache<ShaderEntry> shaders_;
    Cache<TextureEntry> textures_;
    Cache<MeshEntry> meshes_;
    Cache<RenderTargetEntry> renderTargets_;
    Cache<BoneEntry> bones_;
    std::optional<Texture2D> white_;
};

} // namespace engine

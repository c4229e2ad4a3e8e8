#pragma once

#include "engine/core/Object.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderUniforms.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace engine {

class Mesh;
class Shader;
class Texture;

// The GL copies of shaders, textures and meshes for one GL context: made when first drawn,
// refreshed when their source changes, let go by ReleaseDestroyed once the source is
// destroyed. It must be destroyed while its context is current.
class GpuResources {
public:
    struct CompiledShader {
        ShaderProgram program;
        ShaderUniforms uniforms;
    };

    // Null when the shader does not compile or link; that is logged once.
    const CompiledShader* ShaderFor(const Shader& shader);
    const Texture2D& TextureFor(const Texture& texture);
    // One white texel, for samplers given no texture.
    const Texture2D& WhiteTexture();
    const GpuMesh& MeshFor(const Mesh& mesh);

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

    template <class Entry>
    using Cache = std::unordered_map<const detail::ObjectControl*, Entry>;

    static std::optional<CompiledShader> Compile(const Shader& shader);
    static void Refresh(TextureEntry& entry, const Texture& texture);

    Cache<ShaderEntry> shaders_;
    Cache<TextureEntry> textures_;
    Cache<MeshEntry> meshes_;
    std::optional<Texture2D> white_;
};

} // namespace engine

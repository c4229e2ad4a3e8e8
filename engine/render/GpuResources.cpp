#include "engine/render/GpuResources.h"

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <stdexcept>

namespace engine {

namespace {

template <class Cache>
void EraseDestroyed(Cache& cache)
{
    std::erase_if(cache, [](const auto& item) { return item.second.source->object == nullptr; });
}

} // namespace

const GpuResources::CompiledShader* GpuResources::ShaderFor(const Shader& shader)
{
    auto found = shaders_.find(shader.Control().get());
    if (found == shaders_.end()) {
        found = shaders_.emplace(shader.Control().get(), ShaderEntry{shader.Control(), Compile(shader)}).first;
    }
    return found->second.compiled ? &*found->second.compiled : nullptr;
}

const Texture2D& GpuResources::TextureFor(const Texture& texture)
{
    auto found = textures_.find(texture.Control().get());
    if (found == textures_.end()) {
        TextureEntry entry{texture.Control(),
                           Texture2D(texture.Pixels(), texture.filterMode, texture.wrapMode), texture.Version(),
                           texture.filterMode, texture.wrapMode};
        found = textures_.emplace(texture.Control().get(), std::move(entry)).first;
    }
    Refresh(found->second, texture);
    return found->second.texture;
}

const Texture2D& GpuResources::WhiteTexture()
{
    if (!white_) {
        const std::uint8_t white[] = {255, 255, 255, 255};
        white_.emplace(1, 1, white, TextureFilter::Point, TextureWrap::Repeat);
    }
    return *white_;
}

const GpuMesh& GpuResources::MeshFor(const Mesh& mesh)
{
    auto found = meshes_.find(mesh.Control().get());
    if (found == meshes_.end()) {
        return meshes_.emplace(mesh.Control().get(), MeshEntry{mesh.Control(), GpuMesh(mesh)}).first->second.mesh;
    }
    found->second.mesh.Refresh(mesh);
    return found->second.mesh;
}

void GpuResources::ReleaseDestroyed()
{
    EraseDestroyed(shaders_);
    EraseDestroyed(textures_);
    EraseDestroyed(meshes_);
}

std::optional<GpuResources::CompiledShader> GpuResources::Compile(const Shader& shader)
{
    try {
        ShaderProgram program(shader.Name(), shader.VertexSource(), shader.FragmentSource());
        ShaderUniforms uniforms(program);
        return CompiledShader{std::move(program), std::move(uniforms)};
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
        return std::nullopt;
    }
}

void GpuResources::Refresh(TextureEntry& entry, const Texture& texture)
{
    if (entry.version != texture.Version()) {
        entry.texture.Update(texture.Pixels().Bytes());
        entry.version = texture.Version();
    }
    if (entry.filter != texture.filterMode) {
        entry.texture.SetFilter(texture.filterMode);
        entry.filter = texture.filterMode;
    }
    if (entry.wrap != texture.wrapMode) {
        entry.texture.SetWrap(texture.wrapMode);
        entry.wrap = texture.wrapMode;
    }
}

} // namespace engine

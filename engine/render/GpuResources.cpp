/*
 * Keeps the GPU side of shaders, textures, meshes, render textures and bone matrices in caches
 * keyed by the source object's control pointer. A lookup makes the entry on first use; later
 * lookups bring textures, meshes and render targets up to date, while a shader's result is kept as
 * it is. Bone matrices are pushed instead: UploadBoneMatrices has to run before BoneMatricesOf can
 * find them. ReleaseDestroyed sweeps out entries whose source has gone. The constructor queries
 * GL, so a context must already be current.
 */
#include "engine/render/GpuResources.h"

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Asks the control held in the entry whether its object is gone, so the destroyed object itself is
// not touched.
template <class Cache>
void EraseDestroyed(Cache& cache)
{
    std::erase_if(cache, [](const auto& item) { return item.second.source->object == nullptr; });
}

// Four texels a matrix make a full row 1024 texels wide, within the 2048 that GLES 3.0 guarantees.
constexpr std::size_t kMatricesPerRow = 256;
constexpr std::size_t kFloatsPerMatrix = 16;

// Depth falls to RGBA8 only to complete the switch; TargetFormatFor returns before asking about
// it.
TextureFormat ColorFormatOf(RenderTextureFormat format)
{
    switch (format) {
    case RenderTextureFormat::RGBAHalf: return TextureFormat::RGBA16F;
    case RenderTextureFormat::RGBAFloat: return TextureFormat::RGBA32F;
    case RenderTextureFormat::RGBA8:
    case RenderTextureFormat::Depth: break;
    }
    return TextureFormat::RGBA8;
}

} // namespace

GpuResources::GpuResources() : capabilities_(GlCapabilities::OfCurrentContext()) {}

const GpuResources::CompiledShader* GpuResources::ShaderFor(const Shader& shader)
{
    auto found = shaders_.find(shader.Control().get());
    if (found == shaders_.end()) {
        // A failed compile is stored too, as an empty optional. The shader is then not compiled
        // again, nor its error logged again, while the entry lasts; callers get null each time.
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
    // A new entry already carries the current version, filter and wrap, so this changes something
    // only for an entry found in the cache.
    Refresh(found->second, texture);
    return found->second.texture;
}

const Texture2D& GpuResources::WhiteTexture()
{
    // Made on first request, when a context is sure to be needed, and kept from then on.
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

// Finds or makes the target behind a render texture. A new version means building it again from
// nothing, while filter and wrap changes are applied to the existing target by Refresh.
RenderTarget& GpuResources::RenderTargetFor(RenderTexture& texture)
{
    auto found = renderTargets_.find(texture.Control().get());
    if (found != renderTargets_.end() && found->second.version != texture.Version()) {
        renderTargets_.erase(found);
        found = renderTargets_.end();
    }
    if (found == renderTargets_.end()) {
        RenderTargetEntry entry{texture.Control(), &texture, texture.Version(), MakeRenderTarget(texture)};
        found = renderTargets_.emplace(texture.Control().get(), std::move(entry)).first;
    }
    Refresh(found->second, texture, capabilities_);
    // Marks the texture as having a target; ReleaseDestroyed drops targets whose texture no longer
    // reports itself created.
    texture.created_ = true;
    return found->second.target;
}

void GpuResources::Forget(const RenderTexture& texture)
{
    renderTargets_.erase(texture.Control().get());
}

// Turns what a render texture asks for into what this context can give. MakeRenderTarget and
// Refresh both go through it, so a fallback chosen at creation is also what later settings are
// compared with.
RenderTargetFormat GpuResources::TargetFormatFor(const RenderTexture& texture, const GlCapabilities& capabilities)
{
    const RenderTextureDescriptor& descriptor = texture.Descriptor();
    RenderTargetFormat format;
    format.width = descriptor.width;
    format.height = descriptor.height;
    format.wrap = texture.wrapMode;
    // Depth only: no colour, and the depth is a texture so that it can be sampled. The sample
    // count keeps its default.
    if (descriptor.colorFormat == RenderTextureFormat::Depth) {
        format.color.reset();
        format.depth = RenderTargetDepth::Texture;
        format.filter = TextureFilter::Point;
        return format;
    }
    const TextureFormat asked = ColorFormatOf(descriptor.colorFormat);
    const TextureFormat color = capabilities.CanRenderTo(asked) ? asked : TextureFormat::RGBA8;
    format.color = color;
    format.depth = descriptor.depthBufferBits > 0 ? RenderTargetDepth::Buffer : RenderTargetDepth::None;
    // Asking for 8 samples where the context allows 4 gives 4; asking for 0 gives 1.
    format.samples = std::clamp(descriptor.msaaSamples, 1, capabilities.maxSamples);
    // Judged by the format actually used, so a float texture that fell back to RGBA8 can still
    // have its own filter.
    format.filter = capabilities.CanFilter(color) ? texture.filterMode : TextureFilter::Point;
    return format;
}

// Packs the matrices into a float texture, four texels each and up to 256 matrices a row, making a
// new texture only when the size changes.
void GpuResources::UploadBoneMatrices(const Renderer& renderer, std::span<const Matrix4x4> matrices)
{
    auto found = bones_.find(renderer.Control().get());
    if (found == bones_.end()) {
        found = bones_.emplace(renderer.Control().get(), BoneEntry{renderer.Control(), std::nullopt, 0, {}}).first;
    }
    BoneEntry& entry = found->second;
    // At least one matrix's room, since a texture cannot usefully have zero width; with no
    // matrices it holds zeros and entry.count is still 0.
    const std::size_t count = std::max<std::size_t>(matrices.size(), 1);
    // Rounds up: 300 matrices take 2 rows of 256, a texture of 1024 by 2 texels, with 44 matrices
    // in the second row and zeros after them. Rows are full whenever there is more than one, so
    // matrix i simply starts at float i * 16.
    const std::size_t rows = (count + kMatricesPerRow - 1) / kMatricesPerRow;
    const std::size_t perRow = std::min(count, kMatricesPerRow);
    // Texel i * 4 + c is column c of matrix i, counting along the rows.
    entry.texels.assign(rows * perRow * kFloatsPerMatrix, 0.0f);
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        std::copy_n(matrices[i].values, kFloatsPerMatrix,
                    entry.texels.begin() + static_cast<std::ptrdiff_t>(i * kFloatsPerMatrix));
    }
    const int width = static_cast<int>(perRow * 4);
    const int height = static_cast<int>(rows);
    if (!entry.texture || entry.texture->Width() != width || entry.texture->Height() != height) {
        entry.texture.emplace(width, height, TextureFormat::RGBA32F, TextureFilter::Point, TextureWrap::Clamp);
    }
    entry.texture->Update(std::span<const float>(entry.texels));
    entry.count = static_cast<int>(matrices.size());
}

// Gives an empty result for a renderer that has had no upload. Otherwise the pointer leads into
// the cache entry, so it must not be kept past the next upload or release.
GpuResources::BoneMatrices GpuResources::BoneMatricesOf(const Renderer& renderer) const
{
    const auto found = bones_.find(renderer.Control().get());
    if (found == bones_.end() || !found->second.texture) {
        return {};
    }
    return {&*found->second.texture, found->second.count};
}

void GpuResources::ReleaseDestroyed()
{
    EraseDestroyed(shaders_);
    EraseDestroyed(textures_);
    EraseDestroyed(meshes_);
    EraseDestroyed(bones_);
    std::erase_if(renderTargets_, [](const auto& item) {
        // The order matters: the raw texture pointer may be followed only once the control shows
        // that the object still exists.
        return item.second.source->object == nullptr || !item.second.texture->IsCreated();
    });
}

// Builds the program and then its uniforms from it. A std::runtime_error from either is logged and
// becomes an empty result; other exceptions pass through to the caller.
std::optional<GpuResources::CompiledShader> GpuResources::Compile(const Shader& shader)
{
    try {
        ShaderProgram program(shader);
        ShaderUniforms uniforms(program);
        return CompiledShader{std::move(program), std::move(uniforms)};
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
        return std::nullopt;
    }
}

RenderTarget GpuResources::MakeRenderTarget(const RenderTexture& texture) const
{
    const RenderTargetFormat format = TargetFormatFor(texture, capabilities_);
    const RenderTextureFormat asked = texture.Format();
    // A depth texture has no colour format, and an empty optional does not equal RGBA8, so only a
    // float format that fell back is warned about.
    if (format.color == TextureFormat::RGBA8 && asked != RenderTextureFormat::RGBA8) {
        Log::Warning("render texture \"" + texture.name + "\": this context cannot render to floats; it gets RGBA8");
    }
    return RenderTarget(format);
}

void GpuResources::Refresh(RenderTargetEntry& entry, const RenderTexture& texture, const GlCapabilities& capabilities)
{
    const RenderTargetFormat wanted = TargetFormatFor(texture, capabilities);
    // Compared with the adapted format, not the texture's own setting; otherwise a filter the
    // context cannot provide would look changed on every lookup.
    if (entry.target.Format().filter != wanted.filter) {
        entry.target.SetFilter(wanted.filter);
    }
    if (entry.target.Format().wrap != wanted.wrap) {
        entry.target.SetWrap(wanted.wrap);
    }
}

// Pixels, filter and wrap are checked separately, so changing only a sampling mode does not upload
// the pixels again.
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

/*
 * Owns two half-float colour textures without depth, reading from slot 0 and writing to slot 1.
 * Init replaces the pair, Swap exchanges the roles and the destructor frees what is left.
 */
#include "game/behaviours/ShadowCaster/SwapRenderBuffer.h"

#include <utility>

#include "engine/render/RenderTexture.h"
#include "game/behaviours/ShadowCaster/RenderTextureUtilities.h"

namespace Utilities {

SwapRenderBuffer::SwapRenderBuffer(int width, int height) : _width(width), _height(height) { Init(); }

SwapRenderBuffer::~SwapRenderBuffer() { Dispose(); }

void SwapRenderBuffer::Init()
{
    // Releases an earlier pair first; on construction there is none and this does nothing.
    Dispose();
    Create();
}

void SwapRenderBuffer::Create()
{
    std::array<std::shared_ptr<engine::RenderTexture>, 2> buffers;
    for (auto& texture : buffers) {
        texture = std::make_shared<engine::RenderTexture>(_width, _height, 0, engine::RenderTextureFormat::RGBAHalf);
        RenderTextureUtilities::ClearRenderTexture(texture);
        texture->Create();
    }
    // Assigned last, so HasBuffers turns true only with both textures made.
    _buffers = std::move(buffers);
}

void SwapRenderBuffer::Dispose()
{
    if (!_buffers) {
        return;
    }
    for (auto& texture : *_buffers) {
        RenderTextureUtilities::ClearRenderTexture(texture);
        texture->Release();
        texture.reset();
    }
    _buffers.reset();
}

// Only pointers move; the pixels stay where they are. Needs an existing pair.
void SwapRenderBuffer::Swap() { std::swap((*_buffers)[0], (*_buffers)[1]); }

} // namespace Utilities

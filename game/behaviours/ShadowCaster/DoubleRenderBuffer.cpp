/*
 * Owns two matching render textures, with slot 0 for reading and slot 1 for writing. Construction
 * goes through Init, which drops any old pair before making a new one, and destruction goes
 * through Dispose. Swap and Resize work on the pair in place, so they need one to exist, except
 * that Resize can build it first when asked for the fallback.
 */
#include "game/behaviours/ShadowCaster/DoubleRenderBuffer.h"

#include <utility>

#include "engine/render/RenderTexture.h"
#include "game/behaviours/ShadowCaster/RenderTextureUtilities.h"

namespace Utilities {

// This form asks for no depth buffer.
DoubleRenderBuffer::DoubleRenderBuffer(engine::RenderTextureFormat format, int width, int height, std::string name)
    : DoubleRenderBuffer(format, 0, width, height, std::move(name))
{
}

DoubleRenderBuffer::DoubleRenderBuffer(engine::RenderTextureFormat format, int depth, int width, int height,
                                       std::string name)
    : _renderTextureFormat(format), _width(width), _height(height), _name(std::move(name)), _depth(depth)
{
    Init();
}

DoubleRenderBuffer::~DoubleRenderBuffer() { Dispose(); }

void DoubleRenderBuffer::Init()
{
    Dispose();
    Create();
}

void DoubleRenderBuffer::Create()
{
    // Built in a local array, so _buffers gains a value only once both textures are ready.
    std::array<std::shared_ptr<engine::RenderTexture>, 2> buffers;
    for (auto& texture : buffers) {
        texture = std::make_shared<engine::RenderTexture>(
            engine::RenderTextureDescriptor(_width, _height, _renderTextureFormat, _depth));
        texture->filterMode = engine::TextureFilter::Bilinear;
        RenderTextureUtilities::ClearRenderTexture(texture);
        texture->Create();
    }
    _buffers = std::move(buffers);
}

void DoubleRenderBuffer::Dispose()
{
    // Makes a repeated Dispose harmless, including the one from Init during construction.
    if (!_buffers) {
        return;
    }
    for (auto& texture : *_buffers) {
        if (texture != nullptr) {
            RenderTextureUtilities::ClearRenderTexture(texture);
            texture->Release();
            texture.reset();
        }
    }
    _buffers.reset();
}

// Exchanges the pointers, not the pixels. A reference obtained earlier from Read or Write follows
// the slot and so now sees the other texture.
void DoubleRenderBuffer::Swap() { std::swap((*_buffers)[0], (*_buffers)[1]); }

void DoubleRenderBuffer::Resize(int width, int height, bool withFallback)
{
    // The optional is tested first because the slots can be looked at only when it holds a value.
    if (withFallback && (!_buffers || (*_buffers)[0] == nullptr || (*_buffers)[1] == nullptr)) {
        Dispose();
        Create();
    }
    const char* suffixes[] = {"_A", "_B"};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        engine::RenderTexture& texture = *(*_buffers)[slot];
        // The GPU storage is given up before the size changes and made again afterwards, so the
        // old contents do not survive.
        texture.Release();
        texture.Resize(width, height);
        texture.Create();
        // The suffix belongs to the slot: after a Swap, another Resize gives a texture the other
        // letter.
        texture.name = _name + suffixes[slot];
    }
}

} // namespace Utilities

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderTextureFormat.h"

namespace engine {
class RenderTexture;
}

namespace Utilities {

// A pair of render textures it makes and frees itself, for ping-pong rendering. After
// Dispose it holds none until Init.
class DoubleRenderBuffer {
public:
    DoubleRenderBuffer(engine::RenderTextureFormat format, int width, int height, std::string name = "");
    DoubleRenderBuffer(engine::RenderTextureFormat format, int depth, int width, int height, std::string name = "");
    ~DoubleRenderBuffer();
    DoubleRenderBuffer(const DoubleRenderBuffer&) = delete;
    DoubleRenderBuffer& operator=(const DoubleRenderBuffer&) = delete;

    void Init();
    void Dispose();
    void Swap();
    // Remakes both textures at the new size, named after the buffer with "_A" and "_B";
    // Width and Height keep the size it was built with. withFallback first remakes a pair
    // that lost a texture.
    void Resize(int width, int height, bool withFallback);

    const std::shared_ptr<engine::RenderTexture>& Read() const { return (*_buffers)[0]; }
    const std::shared_ptr<engine::RenderTexture>& Write() const { return (*_buffers)[1]; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool HasBuffers() const { return _buffers.has_value(); }

private:
    void Create();

    std::optional<std::array<std::shared_ptr<engine::RenderTexture>, 2>> _buffers;
    engine::RenderTextureFormat _renderTextureFormat;
    int _width = 0;
    int _height = 0;
    std::string _name;
    int _depth = 0;
};

} // namespace Utilities

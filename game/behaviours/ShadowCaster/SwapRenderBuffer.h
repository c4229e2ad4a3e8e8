#pragma once

#include <array>
#include <memory>
#include <optional>

namespace engine {
class RenderTexture;
}

namespace Utilities {

// A pair of half-float render textures it makes and frees itself, for ping-pong rendering.
// After Dispose it holds none until Init.
class SwapRenderBuffer {
public:
    SwapRenderBuffer(int width, int height);
    ~SwapRenderBuffer();
    SwapRenderBuffer(const SwapRenderBuffer&) = delete;
    SwapRenderBuffer& operator=(const SwapRenderBuffer&) = delete;

    void Init();
    void Dispose();
    void Swap();

    const std::shared_ptr<engine::RenderTexture>& Read() const { return (*_buffers)[0]; }
    const std::shared_ptr<engine::RenderTexture>& Write() const { return (*_buffers)[1]; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool HasBuffers() const { return _buffers.has_value(); }

private:
    void Create();

    std::optional<std::array<std::shared_ptr<engine::RenderTexture>, 2>> _buffers;
    int _width = 0;
    int _height = 0;
};

} // namespace Utilities

#pragma once

#include "engine/render/BufferUsage.h"
#include "engine/render/GlObject.h"

#include <cstddef>
#include <span>

namespace engine {

// Vertex data as floats on the GPU; a VertexArray says how they are laid out.
class VertexBuffer {
public:
    explicit VertexBuffer(std::span<const float> data, BufferUsage usage = BufferUsage::Static);

    // Replaces the whole contents; the size may change.
    void Update(std::span<const float> data);

    GLuint Name() const noexcept { return buffer_.Name(); }
    std::size_t FloatCount() const noexcept { return floatCount_; }

private:
    GlObject buffer_;
    BufferUsage usage_;
    std::size_t floatCount_ = 0;
};

} // namespace engine

#pragma once

#include "engine/render/BufferUsage.h"
#include "engine/render/GlObject.h"

#include <cstdint>
#include <span>

namespace engine {

// Triangle indices on the GPU, 32 bits each so meshes may pass 65,535 vertices.
// Uploading binds vertex array 0, since the element binding belongs to the bound vertex array.
class IndexBuffer {
public:
    explicit IndexBuffer(std::span<const std::uint32_t> indices, BufferUsage usage = BufferUsage::Static);

    // Replaces the whole contents; the count may change.
    void Update(std::span<const std::uint32_t> indices);

    GLuint Name() const noexcept { return buffer_.Name(); }
    int Count() const noexcept { return count_; }

private:
    GlObject buffer_;
    BufferUsage usage_;
    int count_ = 0;
};

} // namespace engine

/*
 * Sends a list of triangle indices to one GL buffer, the constructor through the same upload as
 * later replacements, so the stored count is that of the latest list.
 */
#include "engine/render/IndexBuffer.h"

#include "engine/render/FrameCapture.h"

namespace engine {

IndexBuffer::IndexBuffer(std::span<const std::uint32_t> indices, BufferUsage usage)
    : buffer_(GlObject::NewBuffer()), usage_(usage)
{
    Update(indices);
}

void IndexBuffer::Update(std::span<const std::uint32_t> indices)
{
    // Without this, the element bindings below would overwrite the one recorded in whichever
    // vertex array is bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_.Name());
    if (FrameCapture::Recording()) {
        FrameCapture::OnBufferUpload(GL_ELEMENT_ARRAY_BUFFER, buffer_.Name(), static_cast<GLenum>(usage_),
                                     std::as_bytes(indices));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 static_cast<GLenum>(usage_));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    count_ = static_cast<int>(indices.size());
}

} // namespace engine

/*
 * Uploads floats to a GL buffer, with the constructor and later refills sharing one path that
 * leaves no array buffer bound.
 */
#include "engine/render/VertexBuffer.h"

#include "engine/render/FrameCapture.h"

namespace engine {

VertexBuffer::VertexBuffer(std::span<const float> data, BufferUsage usage) : buffer_(GlObject::NewBuffer()), usage_(usage)
{
    Update(data);
}

void VertexBuffer::Update(std::span<const float> data)
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    if (FrameCapture::Recording()) {
        FrameCapture::OnBufferUpload(GL_ARRAY_BUFFER, buffer_.Name(), static_cast<GLenum>(usage_), std::as_bytes(data));
    }
    // Allocates the storage anew, which is what lets the size change between updates.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size_bytes()), data.data(),
                 static_cast<GLenum>(usage_));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    floatCount_ = data.size();
}

} // namespace engine

/*
 * Records in a GL vertex array object how buffers feed attributes, and draws from it. Attributes,
 * and indices for indexed draws, must be set before drawing. Each method binds the array itself
 * and leaves it bound.
 */
#include "engine/render/VertexArray.h"

#include "engine/render/FrameCapture.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/VertexBuffer.h"

#include <cstdint>

namespace engine {

VertexArray::VertexArray() : array_(GlObject::NewVertexArray()) {}

void VertexArray::SetAttribute(VertexAttribute attribute, const VertexBuffer& buffer, int components, int stride,
                               int offset)
{
    const auto location = static_cast<GLuint>(attribute);
    // GL wants bytes: an offset of 3 floats becomes 12.
    const auto offsetBytes = static_cast<std::uintptr_t>(offset) * sizeof(float);
    Bind();
    // glVertexAttribPointer takes whichever buffer is bound here, and the array remembers it, so
    // the binding can be cleared afterwards.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Name());
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(offsetBytes));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VertexArray::SetIndices(const IndexBuffer& indices)
{
    // The index buffer binding belongs to the bound vertex array, so the array comes first, and
    // the buffer is left bound because unbinding would detach it.
    Bind();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Name());
}

void VertexArray::Bind() const
{
    glBindVertexArray(array_.Name());
}

void VertexArray::DrawTriangles(int vertexCount, int firstVertex) const
{
    Bind();
    if (FrameCapture::Recording()) {
        FrameCapture::OnDraw(false, vertexCount, firstVertex);
    }
    glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
}

void VertexArray::DrawIndexedTriangles(int indexCount, int firstIndex) const
{
    // Indices are 32-bit, so starting at index 6 means byte 24; the capture gets this byte offset
    // too.
    const auto offsetBytes = static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t);
    Bind();
    if (FrameCapture::Recording()) {
        FrameCapture::OnDraw(true, indexCount, static_cast<GLintptr>(offsetBytes));
    }
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offsetBytes));
}

} // namespace engine

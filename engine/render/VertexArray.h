#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/VertexAttribute.h"

namespace engine {

class IndexBuffer;
class VertexBuffer;

// Which buffers feed which vertex attributes, and the draw calls over them. GL keeps the
// attached buffers' storage alive while they are attached, so the wrappers may go first.
class VertexArray {
public:
    VertexArray();

    // Each vertex reads `components` floats, `offset` floats into its `stride`-float record.
    void SetAttribute(VertexAttribute attribute, const VertexBuffer& buffer, int components, int stride,
                      int offset);
    void SetIndices(const IndexBuffer& indices);

    void Bind() const;
    void DrawTriangles(int vertexCount, int firstVertex = 0) const;
    void DrawIndexedTriangles(int indexCount, int firstIndex = 0) const;

    GLuint Name() const noexcept { return array_.Name(); }

private:
    GlObject array_;
};

} // namespace engine

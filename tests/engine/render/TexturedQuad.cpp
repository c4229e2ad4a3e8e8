/*
 * Draws one textured square straight in clip space: both matrices are the identity, so positions
 * pass through unchanged. The buffers are built on each call and released on return, so a GL
 * context must be current throughout.
 */
#include "engine/render/TexturedQuad.h"

#include "engine/render/IndexBuffer.h"
#include "engine/render/OffscreenRenderTest.h"
#include "engine/render/VertexArray.h"
#include "engine/render/VertexBuffer.h"

#include <cstdint>

namespace engine::test {

void DrawTexturedQuad(const ShaderProgram& unlitTexture, const Texture2D& texture, float halfSize, float uvMax,
                      std::array<float, 4> tint)
{
    const float s = halfSize;
    // x, y, z, u, v
    const float vertices[] = {
        -s, -s, 0, 0, 0,  s, -s, 0, uvMax, 0,  s, s, 0, uvMax, uvMax,  -s, s, 0, 0, uvMax,
    };
    // Two counter-clockwise triangles that share the diagonal from bottom-left to top-right.
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    const VertexBuffer vertexBuffer(vertices);
    const IndexBuffer indexBuffer(indices);
    VertexArray quad;
    // Both attributes read the same buffer, five floats a vertex: the position starts at float 0,
    // the texture coordinates at float 3.
    quad.SetAttribute(VertexAttribute::Position, vertexBuffer, 3, 5, 0);
    quad.SetAttribute(VertexAttribute::TexCoord0, vertexBuffer, 2, 5, 3);
    quad.SetIndices(indexBuffer);

    texture.Bind(0);
    // A sampler uniform holds a texture unit, not a texture, so this number must match the one
    // given to Bind.
    unlitTexture.SetInt("_MainTex", 0);
    unlitTexture.SetVector4("_Color", tint);
    unlitTexture.SetMatrix4("u_ModelMatrix", kIdentityMatrix);
    unlitTexture.SetMatrix4("u_ViewProjection", kIdentityMatrix);
    quad.DrawIndexedTriangles(indexBuffer.Count());
}

} // namespace engine::test

/*
 * Appends each call to one list as a typed command, so the order of the calls is the order of the
 * commands; no GL work happens here.
 */
#include "engine/render/CommandBuffer.h"

namespace engine {

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection)
{
    commands_.emplace_back(SetViewProjection{view, projection});
}

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> target)
{
    commands_.emplace_back(SetTarget{std::move(target)});
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& backgroundColor, float depth)
{
    commands_.emplace_back(ClearTarget{clearDepth, clearColor, backgroundColor, depth});
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                             int subMeshIndex, int shaderPass)
{
    // The shared pointers moved in hold the mesh and material until the list is cleared or
    // destroyed.
    commands_.emplace_back(DrawMeshCommand{std::move(mesh), matrix, std::move(material), subMeshIndex, shaderPass});
}

} // namespace engine

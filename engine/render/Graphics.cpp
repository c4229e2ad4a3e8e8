/*
 * Carries out drawing requested outside the cameras by handing it to the current GraphicsDevice,
 * and does nothing when there is none. A blit draws through the device and then makes its
 * destination the active render texture. A command list is replayed in order with two pieces of
 * running state: the view-projection matrix and whether a target is bound. Its draws are checked
 * first, because the device dereferences their mesh and material.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Overloaded.h"
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <string>

namespace engine {

namespace {

bool IsOnlyPass(int pass)
{
    if (pass == -1 || pass == 0) {
        return true;
    }
    Log::Error("shaders have one pass; pass " + std::to_string(pass) + " draws nothing");
    return false;
}

// The null check comes first because the sub-mesh check reads the mesh. A mesh with 2 sub-meshes
// takes indices 0 and 1 and rejects 2. A rejected draw logs one message, for the first test it
// fails.
bool CanDraw(const CommandBuffer::DrawMeshCommand& draw)
{
    if (draw.mesh == nullptr || draw.material == nullptr) {
        Log::Error("a command list draws a missing mesh or material");
        return false;
    }
    if (draw.subMeshIndex < 0 || draw.subMeshIndex >= draw.mesh->SubMeshCount()) {
        Log::Error("a command list draws sub-mesh " + std::to_string(draw.subMeshIndex) + " of a mesh with " +
                   std::to_string(draw.mesh->SubMeshCount()));
        return false;
    }
    return IsOnlyPass(draw.shaderPass);
}

} // namespace

void Graphics::Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& dest)
{
    if (GraphicsDevice* device = GraphicsDevice::Current()) {
        Blit(source, dest, device->BlitMaterial());
    }
}

void Graphics::Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& dest,
                    const Material& material, int pass)
{
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr || !IsOnlyPass(pass)) {
        return;
    }
    device->Blit(source, dest.get(), material);
    RenderTexture::SetActive(dest);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer)
{
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr) {
        return;
    }
    device->RefreshLighting();
    // Draws and clears aimed at a screen the device has not been given are left out.
    bool bound = device->BindTarget(RenderTexture::active().get()).has_value();
    // Draws before the first SetViewProjection use identity, so their model matrix maps straight
    // to clip space. The last matrix set survives a change of target.
    Matrix4x4 viewProjection = Matrix4x4::identity;
    for (const CommandBuffer::Command& command : buffer.Commands()) {
        std::visit(Overloaded{
                       [&](const CommandBuffer::SetViewProjection& set) {
                           viewProjection = set.projection * set.view;
                       },
                       [&](const CommandBuffer::SetTarget& set) {
                           bound = device->BindTarget(set.target.get()).has_value();
                       },
                       [&](const CommandBuffer::ClearTarget& clear) {
                           if (bound) {
                               device->Clear(clear.clearDepth, clear.clearColor, clear.backgroundColor, clear.depth);
                           }
                       },
                       [&](const CommandBuffer::DrawMeshCommand& draw) {
                           // Testing bound first means a draw with no target is skipped without
                           // its own mistakes being logged.
                           if (bound && CanDraw(draw)) {
                               device->DrawMesh({draw.mesh.get(), draw.subMeshIndex, draw.material.get(), draw.matrix},
                                                viewProjection);
                           }
                       },
                   },
                   command);
    }
    // Leaves no vertex array bound: an element buffer bound later would otherwise be recorded in
    // whichever one was still current.
    glBindVertexArray(0);
}

} // namespace engine

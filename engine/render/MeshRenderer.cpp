/*
 * Looks up the object's MeshFilter on every call, so a swapped mesh or filter shows up without any
 * notification.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::RenderedMesh() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->SharedMesh().get() : nullptr;
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::MeshRenderer);

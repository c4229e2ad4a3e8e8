/*
 * Fills the texture pair that the header's index selects from, and exposes that index as a field.
 */
#include "game/behaviours/ShadowCaster/DoubleBuffer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace PlayableUtilities {

void DoubleBuffer::SetRenderTextures(std::shared_ptr<engine::RenderTexture> a, std::shared_ptr<engine::RenderTexture> b)
{
    // Replaces both textures but keeps the write index, so after an odd number of swaps b is the
    // write side.
    _renderTextures = {std::move(a), std::move(b)};
}

void DoubleBuffer::Fields(engine::FieldVisitor& v) { v.Field("_currentWriteIndex", _currentWriteIndex); }

} // namespace PlayableUtilities

PENMARROW_REGISTER_COMPONENT(PlayableUtilities::DoubleBuffer);

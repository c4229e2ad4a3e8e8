/*
 * Fills the component's local rectangle with one quad, whose corners take the corners of uvRect_
 * as texture coordinates.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

PENMARROW_REGISTER_COMPONENT(engine::RawImage);

namespace engine {

void RawImage::Fields(FieldVisitor& v)
{
    Graphic::Fields(v);
    v.Field("texture", texture_);
    v.Field("uvRect", uvRect_);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    // The component shares ownership of the texture.
    texture_ = std::move(texture);
    renderTexture_ = nullptr;
}

void RawImage::SetRenderTexture(RenderTexture* renderTexture)
{
    renderTexture_ = renderTexture;
    texture_ = nullptr;
}

void RawImage::OnPopulateMesh(VertexHelper& vertices)
{
    const Rect rect = LocalRect();
    // A uvRect_ of {0, 0, 0.5, 1} stretches the left half of the picture over the whole rectangle.
    vertices.AddRectQuad(rect.Min(), rect.Max(), uvRect_.Min(), uvRect_.Max(), color);
}

} // namespace engine

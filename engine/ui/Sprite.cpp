/*
 * Describes a pixel region of a texture and converts it, with or without its border, to fractions
 * of the texture's size. The fractions are computed on each call, so edits to the public fields
 * take effect at once.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"

PENMARROW_REGISTER_DATA_ASSET(engine::Sprite);

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(Texture& texture, const Rect& rect, const Vector4& border, const Vector2& pivot)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = &texture;
    // A rectangle lacking a positive width or height counts as not given.
    sprite->rect = rect.width > 0.0f && rect.height > 0.0f
                       ? rect
                       : Rect(0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    sprite->border = border;
    sprite->pivot = pivot;
    return sprite;
}

void Sprite::Fields(FieldVisitor& v)
{
    v.Field("texture", texture);
    v.Field("rect", rect);
    v.Field("border", border);
    v.Field("pivot", pivot);
}

namespace {

Vector4 Normalized(const Texture* texture, float xMin, float yMin, float xMax, float yMax)
{
    // Also guards the divisions below against a zero size.
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    return {xMin / width, yMin / height, xMax / width, yMax / height};
}

} // namespace

Vector4 Sprite::OuterUV() const
{
    return Normalized(texture.Get(), rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
}

Vector4 Sprite::InnerUV() const
{
    // In a texture 64 wide, x 16, width 32, left border 4 and right border 8 give 20 / 64 = 0.3125
    // to 40 / 64 = 0.625.
    return Normalized(texture.Get(), rect.x + border.x, rect.y + border.y, rect.x + rect.width - border.z,
                      rect.y + rect.height - border.w);
}

} // namespace engine

#pragma once

#include <memory>

#include "engine/core/DataAsset.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

namespace engine {

class Texture;

// A region of a texture to draw as an image: its rectangle in the texture's pixels from the
// bottom-left, a border of pixels on each side (left, bottom, right, top) that a sliced image
// keeps unstretched, and a pivot as a fraction of the rectangle. Kept as a data asset
// ({"type": "engine::Sprite", "texture": {"asset": ...}, ...}), which holds its texture; a
// sprite made in code refers to a texture its maker holds.
class Sprite : public DataAsset {
public:
    Ref<Texture> texture;
    Rect rect;
    Vector4 border;
    Vector2 pivot{0.5f, 0.5f};

    // The whole texture when no rectangle is given.
    static std::shared_ptr<Sprite> Create(Texture& texture, const Rect& rect = {}, const Vector4& border = {},
                                          const Vector2& pivot = {0.5f, 0.5f});

    void Fields(FieldVisitor& v) override;

    // The rectangle and the rectangle inside the border as texture coordinates
    // (xMin, yMin, xMax, yMax); the whole texture while the texture is gone.
    Vector4 OuterUV() const;
    Vector4 InnerUV() const;
};

} // namespace engine

/*
 * Builds the mesh of a sprite, or of a plain rectangle without one, in one of three ways: a single
 * quad, nine slices that keep the borders unstretched, or a part of the picture cut off by a fill
 * amount. OnPopulateMesh picks the way by type. DrawingRect supplies the area, shrunk to the
 * sprite's proportions if asked, and OuterUV the matching part of the texture. Radial fills are
 * described by SweepFor and drawn by RadialFill. Setters mark the mesh for rebuilding only when a
 * value really changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RadialFill.h"

PENMARROW_REGISTER_COMPONENT(engine::ui::Image);

namespace engine::ui {

namespace {

// Borders that together are wider or taller than the rectangle shrink in proportion.
Vector4 FittedBorder(const Vector4& border, const Rect& rect)
{
    Vector4 fitted = border;
    const float horizontal = border.x + border.z;
    // Borders of 30 and 10 on a width of 20 become 15 and 5, so the slices meet without
    // overlapping. The second check avoids dividing by a zero sum.
    if (horizontal > rect.width && horizontal > 0.0f) {
        fitted.x *= rect.width / horizontal;
        fitted.z *= rect.width / horizontal;
    }
    const float vertical = border.y + border.w;
    if (vertical > rect.height && vertical > 0.0f) {
        fitted.y *= rect.height / vertical;
        fitted.w *= rect.height / vertical;
    }
    return fitted;
}

RadialFill::Sweep SweepFor(Image::FillMethod method, int origin, bool clockwise)
{
    // Each origin's centre and the first direction of its range, counter-clockwise.
    struct Start {
        // A fraction of the rectangle from its minimum corner. Angles run from the x axis toward
        // the y axis, so centre (0, 0) with range start 0 covers the rectangle in 90 degrees.
        Vector2 centre;
        float rangeStart;
    };
    static constexpr std::array<Start, 4> radial90{
        {{{0, 0}, 0.0f}, {{0, 1}, -90.0f}, {{1, 1}, 180.0f}, {{1, 0}, 90.0f}}};
    static constexpr std::array<Start, 4> radial180{
        {{{0.5f, 0}, 0.0f}, {{0, 0.5f}, -90.0f}, {{0.5f, 1}, 180.0f}, {{1, 0.5f}, 90.0f}}};
    // Out-of-range origins take the nearest valid entry, so 7 acts as 3 and the table lookups stay
    // in bounds.
    const auto index = static_cast<std::size_t>(std::clamp(origin, 0, 3));
    RadialFill::Sweep sweep;
    sweep.clockwise = clockwise;
    if (method == Image::FillMethod::Radial360) {
        static constexpr std::array<float, 4> towardEdge{-90.0f, 0.0f, 90.0f, 180.0f};
        sweep.centre = {0.5f, 0.5f};
        // A full turn has no far end, so the start is the same in both directions; the sweep keeps
        // its default angle.
        sweep.startDegrees = towardEdge[index];
        return sweep;
    }
    const Start& start = method == Image::FillMethod::Radial90 ? radial90[index] : radial180[index];
    sweep.sweepDegrees = method == Image::FillMethod::Radial90 ? 90.0f : 180.0f;
    sweep.centre = start.centre;
    // Clockwise starts from the other end of the same range: for Radial90 with origin 1 the range
    // is -90 to 0, so it starts at 0 and runs back to -90.
    sweep.startDegrees = clockwise ? start.rangeStart + sweep.sweepDegrees : start.rangeStart;
    return sweep;
}

} // namespace

void Image::Fields(FieldVisitor& v)
{
    Graphic::Fields(v);
    v.Field("sprite", sprite_);
    // "type" names the component in content files.
    v.Field("imageType", type_);
    v.Field("preserveAspect", preserveAspect_);
    v.Field("fillMethod", fillMethod_);
    v.Field("fillAmount", fillAmount_);
    v.Field("fillClockwise", fillClockwise_);
    v.Field("fillOrigin", fillOrigin_);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite_ != sprite) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }
}

// Clamping comes before the comparison, so passing 1.5 to an already full image does not mark the
// mesh.
void Image::SetFillAmount(float fillAmount) { SetGeometryField(fillAmount_, std::clamp(fillAmount, 0.0f, 1.0f)); }

const Texture* Image::MainTexture() const
{
    const Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->texture.Get() : nullptr;
}

float Image::PreferredWidth() const
{
    const Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->rect.width : 0.0f;
}

float Image::PreferredHeight() const
{
    const Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->rect.height : 0.0f;
}

void Image::OnPopulateMesh(VertexHelper& vertices)
{
    switch (type_) {
    case Type::Simple: AddSimple(vertices); break;
    case Type::Sliced: AddSliced(vertices); break;
    case Type::Filled: AddFilled(vertices); break;
    }
}

Rect Image::DrawingRect() const
{
    Rect rect = LocalRect();
    const Sprite* sprite = GetSprite();
    // The height checks protect the two divisions below.
    if (!preserveAspect_ || sprite == nullptr || sprite->rect.height <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const Vector2 pivot = GetRectTransform()->Pivot();
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    // The side that is too long is cut and the spare room split by the pivot. A sprite twice as
    // wide as high in a 100 by 100 rectangle gets height 50, and with pivot 0.5 moves up by 25.
    if (spriteRatio > rect.width / rect.height) {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

Vector4 Image::OuterUV() const
{
    const Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->OuterUV() : Vector4{0.0f, 0.0f, 1.0f, 1.0f};
}

void Image::AddSimple(VertexHelper& vertices) const
{
    const Rect rect = DrawingRect();
    const Vector4 uv = OuterUV();
    vertices.AddRectQuad(rect.Min(), rect.Max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

void Image::AddSliced(VertexHelper& vertices) const
{
    const Sprite* sprite = GetSprite();
    // Without borders there is nothing to slice. This path goes through DrawingRect and so honours
    // preserveAspect, while the sliced one below fills the whole rectangle.
    if (sprite == nullptr || sprite->border == Vector4::zero) {
        AddSimple(vertices);
        return;
    }
    const Rect rect = LocalRect();
    const Vector4 border = FittedBorder(sprite->border, rect);
    const Vector4 outer = sprite->OuterUV();
    const Vector4 inner = sprite->InnerUV();
    // Four cut lines per axis bound three columns and rows: width 100 from x 0 with borders of 10
    // gives 0, 10, 90, 100. Pairing them with the outer and inner UVs stretches only the middle
    // parts.
    const std::array<float, 4> xs{rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    const std::array<float, 4> us{outer.x, inner.x, inner.z, outer.z};
    const std::array<float, 4> vs{outer.y, inner.y, inner.w, outer.w};
    for (std::size_t column = 0; column < 3; ++column) {
        for (std::size_t row = 0; row < 3; ++row) {
            // Skips slices with no area, such as the left column when the left border is 0.
            if (xs[column + 1] > xs[column] && ys[row + 1] > ys[row]) {
                vertices.AddRectQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                                     {us[column + 1], vs[row + 1]}, color);
            }
        }
    }
}

void Image::AddFilled(VertexHelper& vertices) const
{
    if (fillAmount_ <= 0.0f) {
        return;
    }
    const Rect rect = DrawingRect();
    const Vector4 uv = OuterUV();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        Vector2 min = rect.Min();
        Vector2 max = rect.Max();
        Vector2 uvMin{uv.x, uv.y};
        Vector2 uvMax{uv.z, uv.w};
        // At fill 0.25 on a span from 0 to 200 the cut is 0.75: origin 0 keeps 0 to 50, any other
        // origin keeps 150 to 200. The UVs are cut in the same proportion, so the picture is
        // uncovered and not squeezed.
        const float cut = 1.0f - fillAmount_;
        if (fillOrigin_ == 0) {
            max[axis] -= (max[axis] - min[axis]) * cut;
            uvMax[axis] -= (uvMax[axis] - uvMin[axis]) * cut;
        } else {
            min[axis] += (max[axis] - min[axis]) * cut;
            uvMin[axis] += (uvMax[axis] - uvMin[axis]) * cut;
        }
        vertices.AddRectQuad(min, max, uvMin, uvMax, color);
        return;
    }
    RadialFill::Sweep sweep = SweepFor(fillMethod_, fillOrigin_, fillClockwise_);
    // Scales the range and leaves its start in place: Radial180 at 0.5 covers the first 90
    // degrees.
    sweep.sweepDegrees *= fillAmount_;
    RadialFill::Add(vertices, rect, uv, color, sweep);
}

} // namespace engine::ui

#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// Draws a sprite (or, without one, its colour) over its rectangle: stretched (Simple), with
// the sprite's border kept unstretched and the middle stretched (Sliced; borders wider than
// the rectangle shrink in proportion), or only a fillAmount share of it (Filled). Linear fills
// grow from the origin side; radial ones sweep, clockwise or not, from the origin about the
// centre (Radial360), the middle of the origin edge (Radial180) or the origin corner (Radial90).
// With preserveAspect a simple or filled sprite keeps its shape, fitted inside the rectangle
// and placed by its pivot. Its preferred size is the sprite's size in pixels.
//
// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    void Fields(FieldVisitor& v) override;

    Sprite* GetSprite() const { return sprite_.get(); }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return type_; }
    void SetType(Type type) { SetGeometryField(type_, type); }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserveAspect) { SetGeometryField(preserveAspect_, preserveAspect); }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod fillMethod) { SetGeometryField(fillMethod_, fillMethod); }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float fillAmount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool fillClockwise) { SetGeometryField(fillClockwise_, fillClockwise); }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int fillOrigin) { SetGeometryField(fillOrigin_, fillOrigin); }

    const Texture* MainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    Rect DrawingRect() const;
    Vector4 OuterUV() const;
    void AddSimple(VertexHelper& vertices) const;
    void AddSliced(VertexHelper& vertices) const;
    void AddFilled(VertexHelper& vertices) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
};

} // namespace engine::ui

namespace engine {

template <>
struct EnumNames<ui::Image::Type> {
    static constexpr EnumName<ui::Image::Type> table[] = {
        {ui::Image::Type::Simple, "Simple"}, {ui::Image::Type::Sliced, "Sliced"}, {ui::Image::Type::Filled, "Filled"}};
};

template <>
struct EnumNames<ui::Image::FillMethod> {
    static constexpr EnumName<ui::Image::FillMethod> table[] = {{ui::Image::FillMethod::Horizontal, "Horizontal"},
                                                                {ui::Image::FillMethod::Vertical, "Vertical"},
                                                                {ui::Image::FillMethod::Radial90, "Radial90"},
                                                                {ui::Image::FillMethod::Radial180, "Radial180"},
                                                                {ui::Image::FillMethod::Radial360, "Radial360"}};
};

} // namespace engine

#pragma once

namespace engine {

// A component with a say in its rectangle's size under a layout group. The Calculate calls
// come first, children before parents, horizontal before vertical; a negative size means none.
// Where several elements on an object answer, the highest priority wins and, at equal
// priority, the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

} // namespace engine

/*
 * Holds layout sizes as plain stored values and returns them through the layout element and
 * ignorer interfaces, so a setter's value is seen the next time the layout reads it.
 */
#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes set by hand for its object under a layout group; -1 leaves a size to others. With
// ignoreLayout the group leaves the object where it is.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    void Fields(FieldVisitor& v) override;

    // Nothing is computed in either pass, since the getters return stored values.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { minWidth_ = value; }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { preferredWidth_ = value; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { minHeight_ = value; }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { preferredHeight_ = value; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
    int LayoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int value) { layoutPriority_ = value; }
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }

private:
    // LayoutUtility skips negative values, so -1 lets another element on the object answer, while
    // 0 is a real answer that can win.
    float minWidth_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // Above the 0 of Image and LayoutGroup, so a size set here wins over theirs: preferredWidth_
    // 200 beats a sprite 64 wide.
    int layoutPriority_ = 1;
    bool ignoreLayout_ = false;
};

} // namespace engine

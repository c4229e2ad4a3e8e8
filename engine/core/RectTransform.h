#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine {

// The Transform of a UI object: the rectangle's anchors, pivot, position and size, all
// relative to the parent's rectangle. The layout itself is the UI toolkit's.
class RectTransform : public Transform {
public:
    const Vector2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& anchorMin) { anchorMin_ = anchorMin; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& anchorMax) { anchorMax_ = anchorMax; }
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
    const Vector2& AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& anchoredPosition) { anchoredPosition_ = anchoredPosition; }
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& sizeDelta) { sizeDelta_ = sizeDelta; }

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
};

} // namespace engine

#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The Transform of a UI object: a rectangle placed relative to its parent's rectangle (a
// parent that is no RectTransform counts as an empty rectangle at its origin). The anchors
// are fractions of the parent's rectangle; the size is the anchors' span plus sizeDelta; the
// anchored position is the pivot's offset from the anchors' reference point (the anchors
// interpolated by the pivot). The local position's x and y follow from these; z, rotation
// and scale are the Transform's own and act about the pivot.
//
// The layout is pushed on every change: a new rectangle moves its children at once. Moving it
// through the Transform (local or world position) moves the anchored position along, the next
// time its layout is read or set here. A move to another parent is taken in at once: it keeps
// the anchored position when the local position was kept, and the world position when that
// was kept.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    const Vector2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& anchorMin);
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& anchorMax);
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot);
    const Vector2& AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& anchoredPosition);
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& sizeDelta);

    // The rectangle in its own local space: the pivot is at the origin.
    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right, in local or world space.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets sizeDelta so the size along the axis is size, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Brings the layout in line with moves the Transform made meanwhile (see above).
    void ForceUpdateRectTransforms() const;

    // Raised once for every change of the rectangle's size, its own or one that follows
    // from its parent's.
    Event<>& DimensionsChanged();

protected:
    void OnParentChanged() override;

private:
    RectTransform* ParentRect() const;
    Vector2 LocalXY() const;
    // The anchors' reference point in the parent's local space.
    Vector2 AnchorReference() const;
    void TakeInTransformMoves();
    // Writes the local position, and when the rectangle changed, lays out the children and
    // reports a new size.
    void Relayout();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};

    // The parent (by instance id, 0 for none) and the local x and y of the last placement.
    std::uint64_t placedUnder_ = 0;
    Vector2 placedAt_;
    bool laidOut_ = false;
    Rect lastRect_;
    Event<> dimensionsChanged_;
};

} // namespace engine

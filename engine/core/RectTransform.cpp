/*
 * Turns anchors, pivot, anchored position and size delta into a local position, and takes moves
 * made through the Transform back into the anchored position. Setters first catch up through
 * ForceUpdateRectTransforms, then store the value and call Relayout, which places this rectangle
 * and goes down to the children if it changed. placedUnder_ and placedAt_ record the last
 * placement, and a difference from them is how an outside move is noticed.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/CallbackScope.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RectTransform::SetAnchorMin(const Vector2& anchorMin)
{
    // Catches up while the old anchors still hold, because a pending change of parent is converted
    // with them.
    ForceUpdateRectTransforms();
    if (anchorMin_.Equals(anchorMin)) {
        return;
    }
    anchorMin_ = anchorMin;
    Relayout();
}

void RectTransform::SetAnchorMax(const Vector2& anchorMax)
{
    ForceUpdateRectTransforms();
    if (anchorMax_.Equals(anchorMax)) {
        return;
    }
    anchorMax_ = anchorMax;
    Relayout();
}

void RectTransform::SetPivot(const Vector2& pivot)
{
    ForceUpdateRectTransforms();
    if (pivot_.Equals(pivot)) {
        return;
    }
    pivot_ = pivot;
    Relayout();
}

const Vector2& RectTransform::AnchoredPosition() const
{
    ForceUpdateRectTransforms();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& anchoredPosition)
{
    // Without this, a pending Transform move would be added on top of the new value, and the
    // comparison would use a stale one.
    ForceUpdateRectTransforms();
    if (anchoredPosition_.Equals(anchoredPosition)) {
        return;
    }
    anchoredPosition_ = anchoredPosition;
    Relayout();
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta)
{
    ForceUpdateRectTransforms();
    if (sizeDelta_.Equals(sizeDelta)) {
        return;
    }
    sizeDelta_ = sizeDelta;
    Relayout();
}

Rect RectTransform::GetRect() const
{
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->GetRect().Size() : Vector2::zero;
    // Under a parent 200 wide, anchors 0.25 and 0.75 with a size delta of 10 give 200 * 0.5 + 10 =
    // 110. The size is worked out up the parent chain on each call, so it needs no earlier layout.
    const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-Vector2::Scale(pivot_, size), size};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect rect = GetRect();
    const Vector2 min = rect.Min();
    const Vector2 max = rect.Max();
    return {Vector3(min.x, min.y, 0.0f), Vector3(min.x, max.y, 0.0f), Vector3(max.x, max.y, 0.0f),
            Vector3(max.x, min.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    // The local corners need no layout, but TransformPoint uses the local position that the layout
    // writes.
    ForceUpdateRectTransforms();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = ParentRect();
    const float parentSize = parent != nullptr ? parent->GetRect().Size()[i] : 0.0f;
    Vector2 sizeDelta = sizeDelta_;
    // GetRect's size formula solved for the delta: size 150 across a parent of 200 with anchors 0
    // and 1 gives -50.
    sizeDelta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sizeDelta);
}

Event<>& RectTransform::DimensionsChanged()
{
    // Sets the baseline that later sizes are compared with.
    ForceUpdateRectTransforms();
    return dimensionsChanged_;
}

void RectTransform::OnParentChanged() { ForceUpdateRectTransforms(); }

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(Parent()); }

Vector2 RectTransform::LocalXY() const { return LocalPosition(); }

Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentRect();
    const Rect parentRect = parent != nullptr ? parent->GetRect() : Rect::zero;
    // Anchors 0.25 and 0.75 with pivot 0.5 give 0.5, the middle of the parent's rectangle.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), anchor);
}

void RectTransform::ForceUpdateRectTransforms() const
{
    // Logically const: the layout only catches up with what the Transform already holds.
    auto* self = const_cast<RectTransform*>(this);
    // Ancestors go first; a parent that lays out may place this rectangle too, leaving the check
    // below nothing to do.
    if (RectTransform* parent = ParentRect()) {
        parent->ForceUpdateRectTransforms();
    }
    const std::uint64_t parentId = Parent() != nullptr ? Parent()->InstanceId() : 0;
    if (!laidOut_ || parentId != placedUnder_ || !LocalXY().Equals(placedAt_)) {
        self->Relayout();
    }
}

void RectTransform::TakeInTransformMoves()
{
    const std::uint64_t parentId = Parent() != nullptr ? Parent()->InstanceId() : 0;
    const Vector2 local = LocalXY();
    if (parentId != placedUnder_) {
        // A kept local position keeps the anchored position; a kept world pose keeps the place.
        placedUnder_ = parentId;
        if (!local.Equals(placedAt_)) {
            anchoredPosition_ = local - AnchorReference();
        }
    } else if (!local.Equals(placedAt_)) {
        // Placed at x 10 and since moved to 25, the anchored x grows by 15.
        anchoredPosition_ += local - placedAt_;
    }
}

void RectTransform::Relayout()
{
    // Must come first: the local position still holds any outside move, and SetLocalPosition below
    // overwrites it.
    TakeInTransformMoves();
    placedAt_ = AnchorReference() + anchoredPosition_;
    SetLocalPosition({placedAt_.x, placedAt_.y, LocalPosition().z});

    const Rect rect = GetRect();
    const bool first = !laidOut_;
    laidOut_ = true;
    // Children depend only on this rectangle in its own space, so a plain move stops here and
    // carries them along.
    if (!first && rect == lastRect_) {
        return;
    }
    // A new pivot shifts the rectangle without resizing it, so children are placed again but no
    // event is raised.
    const bool resized = !first && !(rect.Size().Equals(lastRect_.Size()));
    // Stored before the event, so a handler that lays this out again compares with the new
    // rectangle and does not raise the same change twice.
    lastRect_ = rect;
    for (int i = 0; i < ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) {
            child->Relayout();
        }
    }
    // Raised after the children are placed, so handlers see them at their new positions.
    if (resized) {
        const CallbackScope scope;
        dimensionsChanged_.Raise();
    }
}

} // namespace engine

// Registered so content files and references can name it; GameObject makes it.
PENMARROW_REGISTER_COMPONENT(engine::RectTransform);

/*
 * Scrolls content by writing its anchored position, from drags, the wheel, the normalized setters
 * and a glide run each frame. A drag places the content relative to where the drag began;
 * LateUpdate turns the resulting movement into velocity_, which Glide uses up once dragging_ is
 * false. CalculateOffset gives the correction back into view that dragging, the wheel and gliding
 * share. RememberState stores the position and bounds after a change, so that the next LateUpdate
 * can both detect changes and measure the drag's speed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

PENMARROW_REGISTER_COMPONENT(engine::ScrollRect);

namespace engine {

void ScrollRect::Fields(FieldVisitor& v)
{
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("scrollSensitivity", scrollSensitivity);
}

namespace {

// Movements below this many units a second stop.
constexpr float kStopSpeed = 1.0f;
// Offsets this small count as none.
constexpr float kOffsetTolerance = 0.001f;

// How far content pulled overStretching past its end moves: less and less as it goes on.
float RubberDelta(float overStretching, float viewSize)
{
    // Approaches viewSize as the pull grows: for a view of 100, a pull of 100 gives (1 - 1 / 1.55)
    // * 100 = 35.5, and a pull of 1000 gives 84.6.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Sign(overStretching);
}

bool IsLeft(const PointerEventData& eventData) { return eventData.button == PointerEventData::InputButton::Left; }

} // namespace

Vector2 ScrollRect::NormalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }

void ScrollRect::SetNormalizedPosition(const Vector2& position)
{
    SetNormalizedAlong(position.x, 0);
    SetNormalizedAlong(position.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (IsLeft(eventData)) {
        // A press alone stops a glide, before any drag begins.
        velocity_ = Vector2::zero;
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    const RectTransform* view = ViewRect();
    if (!IsLeft(eventData) || !IsActive() || view == nullptr || !content) {
        return;
    }
    // The zero stands if the conversion fails, since it then leaves the value alone.
    pointerStartLocalCursor_ = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.PressEventCamera(),
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    const RectTransform* view = ViewRect();
    Vector2 localCursor;
    if (!dragging_ || !IsLeft(eventData) || !IsActive() || view == nullptr || !content ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.PressEventCamera(), localCursor)) {
        return;
    }
    // Worked from the drag's start rather than the last event, so corrections made for one move do
    // not build up in the next.
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // CalculateOffset measures from where the content is now, so it is given the step from there,
    // not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f && viewSize[axis] > 0.0f) {
                // The position is already back at the edge, so this lets the content out again by
                // the damped amount: a pull 100 past the end of a view of 100 shows as 35.5.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (IsLeft(eventData)) {
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!IsActive() || !content) {
        return;
    }
    Vector2 delta = eventData.scrollDelta;
    // Wheel up moves the content down, showing what lies above.
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        // With a single scrolling axis the larger wheel component drives it, so a sideways wheel
        // still moves a vertical list.
        delta.y = std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : delta.y;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        delta.x = std::fabs(delta.y) > std::fabs(delta.x) ? delta.y : delta.x;
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling()) {
        // Holds until the end of LateUpdate, and makes Glide's spring three times slower for this
        // frame.
        scrolling_ = true;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its end here; Glide then brings it back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate()
{
    if (!content || ViewRect() == nullptr) {
        return;
    }
    const float deltaTime = Time::UnscaledDeltaTime();
    // The drag speed below divides by the frame time. Change detection runs even when it is zero.
    if (deltaTime > 0.0f) {
        // An offset is enough without any velocity, so content left short of the view's edge by a
        // resize is still brought back.
        if (!dragging_ && (CalculateOffset(Vector2::zero) != Vector2::zero || velocity_ != Vector2::zero)) {
            Glide(deltaTime);
        }
        if (dragging_ && inertia) {
            const Vector2 dragVelocity = (content->AnchoredPosition() - prevPosition_) / deltaTime;
            // Moves part of the way to the latest speed, a fifth at 0.02 seconds a frame, so one
            // jerky frame does not decide the speed at release, and holding still before release
            // lets it fade.
            velocity_ = Vector2::Lerp(velocity_, dragVelocity, deltaTime * 10.0f);
        }
    }
    if (ViewBounds() != prevViewBounds_ || ContentBounds() != prevContentBounds_ ||
        !content->AnchoredPosition().Equals(prevPosition_)) {
        onValueChanged.Raise(NormalizedPosition());
        // Comes after the event, so movement made by a listener during it is remembered too and
        // does not count as a change next frame.
        RememberState();
    }
    scrolling_ = false;
}

void ScrollRect::OnDisable()
{
    UIBehaviour::OnDisable();
    // Enabling again starts at rest, without an old drag or glide.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2::zero;
}

RectTransform* ScrollRect::ViewRect() const { return viewport ? viewport.Get() : GetRectTransform(); }

Rect ScrollRect::ViewBounds() const
{
    const RectTransform* view = ViewRect();
    return view != nullptr ? view->GetRect() : Rect::zero;
}

Rect ScrollRect::ContentBounds() const
{
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return Rect::zero;
    }
    Vector2 min{kInfinity, kInfinity};
    Vector2 max{-kInfinity, -kInfinity};
    // Scaled or rotated content is measured by its bounding box along the view's axes.
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector2 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, local);
        max = Vector2::Max(max, local);
    }
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    const Vector2 viewSize = view->GetRect().Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0.0f) {
            // Content 60 high with pivot 1 in a view of 100 has an excess of 40: the centre drops
            // by 20 and the height becomes 100, so the top edge stays where it was.
            center[axis] -= excess * (content->Pivot()[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return {center - size * 0.5f, size};
}

float ScrollRect::NormalizedAlong(int axis) const
{
    const Rect view = ViewBounds();
    const Rect contentBounds = ContentBounds();
    const float hidden = contentBounds.Size()[axis] - view.Size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.0f || Approximately(contentBounds.Size()[axis], view.Size()[axis])) {
        return view.Min()[axis] > contentBounds.Min()[axis] ? 1.0f : 0.0f;
    }
    return (view.Min()[axis] - contentBounds.Min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedAlong(float position, int axis)
{
    if (!content || ViewRect() == nullptr) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect contentBounds = ContentBounds();
    const float hidden = contentBounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedAlong: with 200 hidden and the view starting at 0, a position of
    // 0.25 puts the content's minimum at -50.
    const float contentMin = view.Min()[axis] - position * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float target = anchored[axis] + contentMin - contentBounds.Min()[axis];
    // A difference of 0.01 or less counts as already there and leaves velocity_ running.
    if (std::fabs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        content->SetAnchoredPosition(anchored);
        velocity_[axis] = 0.0f;
    }
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Rect view = ViewBounds();
    const Rect contentBounds = ContentBounds();
    const bool scrolls[] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) {
            continue;
        }
        const float toMin = view.Min()[axis] - (contentBounds.Min()[axis] + delta[axis]);
        const float toMax = view.Max()[axis] - (contentBounds.Max()[axis] + delta[axis]);
        // A view of 0 to 100 with content at 10 to 210 gives toMin = -10, which closes the gap.
        // One edge is enough to correct, since ContentBounds is at least the view's size and
        // cannot fall short at both.
        if (toMin < -kOffsetTolerance) {
            offset[axis] = toMin;
        } else if (toMax > kOffsetTolerance) {
            offset[axis] = toMax;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (!position.Equals(current)) {
        content->SetAnchoredPosition(position);
    }
}

void ScrollRect::Glide(float deltaTime)
{
    const Vector2 offset = CalculateOffset(Vector2::zero);
    const Vector2 start = content->AnchoredPosition();
    Vector2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            float speed = velocity_[axis];
            const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
            position[axis] =
                SmoothDamp(start[axis], start[axis] + offset[axis], speed, smoothTime, kInfinity, deltaTime);
            // The spring starts from the current velocity and hands its own back, so a release
            // past the end carries on smoothly.
            velocity_[axis] = std::fabs(speed) < kStopSpeed ? 0.0f : speed;
        } else if (inertia) {
            // The power makes the decay independent of the frame rate: at 0.135, two frames of
            // half a second each multiply by 0.367, together 0.135.
            velocity_[axis] *= std::pow(decelerationRate, deltaTime);
            if (std::fabs(velocity_[axis]) < kStopSpeed) {
                velocity_[axis] = 0.0f;
            }
            position[axis] += velocity_[axis] * deltaTime;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) {
        // The glide is cut off at the edge, while velocity_ is left to decay by itself.
        position += CalculateOffset(position - start);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::RememberState()
{
    prevPosition_ = content->AnchoredPosition();
    prevViewBounds_ = ViewBounds();
    prevContentBounds_ = ContentBounds();
}

} // namespace engine

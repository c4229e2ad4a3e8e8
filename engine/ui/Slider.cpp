/*
 * Keeps one number inside a range and mirrors it in the anchors of two rects. Pointer positions
 * become a fraction along the clickable parent, the fraction becomes a value, and Set clamps it,
 * stores it, moves the rects and raises the event. Enabling and the direction and rect setters
 * bypass Set and refresh the rects directly, so they raise nothing. A press must come before a
 * drag, because it records the grab offset that later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

PENMARROW_REGISTER_COMPONENT(engine::Slider);

namespace engine {

// Loaded numbers go straight into the members, unclamped; OnEnable brings the value into range.
void Slider::Fields(FieldVisitor& v)
{
    Selectable::Fields(v);
    v.Field("direction", direction_);
    v.Field("minValue", minValue_);
    v.Field("maxValue", maxValue_);
    v.Field("wholeNumbers", wholeNumbers_);
    v.Field("value", value_);
    v.Field("fillRect", fillRect_);
    v.Field("handleRect", handleRect_);
}

void Slider::SetMinValue(float minValue)
{
    minValue_ = minValue;
    // Set returns early when the value still fits, yet its fraction of the range has changed, so
    // the visuals are refreshed separately. Raising the minimum from 0 to 0.5 with value 0.75 and
    // maximum 1 moves the fraction from 0.75 to 0.5.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue)
{
    maxValue_ = maxValue;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers)
{
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction)
{
    direction_ = direction;
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    return Approximately(minValue_, maxValue_) ? 0.0f : InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float normalizedValue) { SetValue(Lerp(minValue_, maxValue_, normalizedValue)); }

void Slider::SetFillRect(RectTransform* fillRect)
{
    fillRect_ = fillRect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handleRect)
{
    handleRect_ = handleRect;
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    if (!MayDrag(eventData)) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, so an offset from an earlier grab cannot shift a press
    // beside the handle.
    offset_ = Vector2::zero;
    const RectTransform* handle = HandleRect();
    const Vector2 pressPoint = eventData.pointerPressRaycast.screenPosition;
    Vector2 local;
    if (handle != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, pressPoint, eventData.EnterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, pressPoint, eventData.PressEventCamera(),
                                                                 local)) {
        // Grabbing the handle leaves the value alone until the pointer drags; a press elsewhere
        // moves the value there at once.
        offset_ = local;
    } else {
        UpdateDrag(eventData, eventData.PressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (MayDrag(eventData)) {
        UpdateDrag(eventData, eventData.PressEventCamera());
    }
}

// StandaloneInputModule turns the threshold on at each press and then sends this event, so it has
// to be turned off each time.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable()
{
    Selectable::OnEnable();
    value_ = Clamped(value_);
    UpdateVisuals();
}

int Slider::Axis() const
{
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

float Slider::Clamped(float value) const
{
    // If the minimum exceeds the maximum, the outer max makes the minimum win. Rounding follows
    // clamping.
    const float clamped = std::max(minValue_, std::min(value, maxValue_));
    return wholeNumbers_ ? static_cast<float>(RoundToInt(clamped)) : clamped;
}

void Slider::Set(float value, bool notify)
{
    const float clamped = Clamped(value);
    // Compared after clamping and rounding: with whole numbers, dragging from 3.1 to 3.3 stays at
    // 3 and raises nothing.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    // The rects move before the event, so listeners see them matching the new value.
    UpdateVisuals();
    if (notify) {
        onValueChanged.Raise(value_);
    }
}

void Slider::UpdateVisuals()
{
    const int axis = Axis();
    // For value 3 in 0 to 10, left to right fills anchors 0 to 0.3 with the handle at 0.3; right
    // to left fills 0.7 to 1 with the handle at 0.7.
    const float along = Reversed() ? 1.0f - NormalizedValue() : NormalizedValue();
    if (RectTransform* fill = FillRect()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        if (Reversed()) {
            anchorMin[axis] = along;
        } else {
            anchorMax[axis] = along;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = HandleRect()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        anchorMin[axis] = anchorMax[axis] = along;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const
{
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera)
{
    const RectTransform* clickRect = ClickRect();
    const int axis = Axis();
    // The size is the divisor below, so a rect with no extent along the axis is ignored.
    if (clickRect == nullptr || clickRect->GetRect().Size()[axis] <= 0.0f) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position, camera, local)) {
        return;
    }
    const Rect rect = clickRect->GetRect();
    // With a rect starting at -100 and 200 wide, a local x of -40 and no offset give 60 / 200 =
    // 0.3.
    const float fraction = Clamp01((local - rect.Position() - offset_)[axis] / rect.Size()[axis]);
    SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

RectTransform* Slider::ClickRect() const
{
    // Anchors are fractions of the parent, so the parent is the track to measure along. The result
    // is null without either rect or when the parent is no RectTransform.
    const RectTransform* source = HandleRect() != nullptr ? HandleRect() : FillRect();
    return source != nullptr ? dynamic_cast<RectTransform*>(source->Parent()) : nullptr;
}

} // namespace engine

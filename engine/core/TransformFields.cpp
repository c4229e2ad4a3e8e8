/*
 * Moves a transform's local pose, and a rectangle's layout values, between a live transform, a
 * plain record and a FieldVisitor. Capture reads through getters, Apply writes through setters,
 * and Fields names each value for the visitor. The rect and eulerAngles flags decide which values
 * take part.
 */
#include "engine/core/TransformFields.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"

namespace engine {

TransformFields TransformFields::Capture(const Transform& transform)
{
    TransformFields fields;
    fields.localPosition = transform.LocalPosition();
    fields.localRotation = transform.LocalRotation();
    fields.localScale = transform.LocalScale();
    if (const auto* rect = dynamic_cast<const RectTransform*>(&transform)) {
        fields.rect = true;
        fields.anchorMin = rect->AnchorMin();
        fields.anchorMax = rect->AnchorMax();
        fields.pivot = rect->Pivot();
        fields.anchoredPosition = rect->AnchoredPosition();
        fields.sizeDelta = rect->SizeDelta();
    }
    return fields;
}

void TransformFields::Apply(Transform& transform) const
{
    transform.SetLocalPosition(localPosition);
    // Capture leaves eulerAngles false, so a captured record applies its quaternion unless the
    // flag is set afterwards.
    transform.SetLocalRotation(eulerAngles ? Quaternion::Euler(localEulerAngles) : localRotation);
    transform.SetLocalScale(localScale);
    // Both sides must be rectangles, so a mixed pair transfers just the position, rotation and
    // scale.
    if (auto* target = dynamic_cast<RectTransform*>(&transform); target && rect) {
        target->SetAnchorMin(anchorMin);
        target->SetAnchorMax(anchorMax);
        target->SetPivot(pivot);
        target->SetAnchoredPosition(anchoredPosition);
        target->SetSizeDelta(sizeDelta);
    }
}

void TransformFields::Fields(FieldVisitor& v)
{
    v.Field("localPosition", localPosition);
    // One rotation key is visited, never both, so eulerAngles has to be settled before this call.
    if (eulerAngles) {
        v.Field("localEulerAngles", localEulerAngles);
    } else {
        v.Field("localRotation", localRotation);
    }
    v.Field("localScale", localScale);
    if (rect) {
        v.Field("anchorMin", anchorMin);
        v.Field("anchorMax", anchorMax);
        v.Field("pivot", pivot);
        v.Field("anchoredPosition", anchoredPosition);
        v.Field("sizeDelta", sizeDelta);
    }
}

} // namespace engine

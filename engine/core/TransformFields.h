#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class FieldVisitor;
class Transform;

// The serialized fields of a Transform (and of a RectTransform's rectangle), as a record:
// taken from a transform, read, written or copied, then applied through its setters so
// its cached world pose stays right.
struct TransformFields {
    // What Capture found: the rectangle's fields take part only for a RectTransform.
    bool rect = false;
    // Reading takes "localEulerAngles" in place of "localRotation" when a file gives it.
    bool eulerAngles = false;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localEulerAngles;
    Vector3 localScale;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;

    static TransformFields Capture(const Transform& transform);
    void Apply(Transform& transform) const;
    void Fields(FieldVisitor& v);
};

} // namespace engine

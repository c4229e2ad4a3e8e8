#pragma once

#include "engine/anim/WeightedMode.h"

namespace engine {

class FieldVisitor;

// One key of an AnimationCurve. Tangents are slopes (value per time); an infinite tangent makes
// the segment a step. A weight is the fraction of the segment's duration its tangent handle
// spans, used only where weightedMode says so; 1/3 gives the plain Hermite segment.
struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    WeightedMode weightedMode = WeightedMode::None;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent)
    {
    }

    void Fields(FieldVisitor& v);
    // Throws ContentError when a file gave a weighted mode that is none of the four.
    void AfterFieldsRead() const;

    // Exact, field by field.
    bool operator==(const Keyframe&) const = default;
};

} // namespace engine

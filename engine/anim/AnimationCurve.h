#pragma once

#include <vector>

#include "engine/anim/Keyframe.h"
#include "engine/anim/WrapMode.h"

namespace engine {

class FieldVisitor;

// A float over time through keyframes kept sorted by time. Between two keys the value is a cubic
// Hermite segment; where the left key's out tangent or the right key's in tangent is weighted, it
// is a cubic Bezier in (time, value) whose time polynomial is solved for the curve parameter in
// double precision (Newton steps inside a bisection bracket) until it is within 1e-12 of the
// segment's normalised time, so the value is exact to float rounding. Weights are clamped to
// 0..1, which keeps the time polynomial monotonic.
// An infinite tangent on either side makes the segment a step: the left value up to the right key.
// An empty curve is 0 everywhere; a single key is its value everywhere.
class AnimationCurve {
public:
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    // The keys are sorted by time (stably, so keys at equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Flat tangents from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times match.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Both keys' tangents are the slope between them; one key when the times match.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // The index the key lands at, or -1 (and no change) when a key already has that time.
    int AddKey(const Keyframe& key);
    // Replaces the key at index and re-sorts; returns its new index. When another key already has
    // key.time, the moved key keeps its old time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    // The number of keys.
    int length() const { return static_cast<int>(keys_.size()); }

    // The serialized form: {"keys": [{"time", "value", "inTangent", "outTangent", "weightedMode",
    // "inWeight", "outWeight"}], "preWrapMode", "postWrapMode"}, wrap modes by name.
    void Fields(FieldVisitor& v);
    // Sorts the keys a file gave; throws ContentError on a wrap mode that is none of the three.
    void AfterFieldsRead();

    // Exact, key by key.
    bool operator==(const AnimationCurve&) const = default;

private:
    void CheckIndex(int index) const;

    std::vector<Keyframe> keys_;
};

} // namespace engine

/*
 * Holds keyframes in order of time and evaluates the curve between them. Evaluate maps the time
 * into the keys' range, finds the segment by binary search and blends its two keys, by a Hermite
 * polynomial or, when a facing side is weighted, by a Bezier curve. The search needs keys sorted
 * by time and free of NaN, which SetKeys, AddKey and MoveKey each uphold. Keys filled in by a
 * visitor meet that rule only after AfterFieldsRead.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& key, float time) { return key.time < time; }

bool LaterThan(float time, const Keyframe& key) { return time < key.time; }

// The index of the inserted key; taken after the insertion, which may reallocate.
int InsertAt(std::vector<Keyframe>& keys, std::vector<Keyframe>::const_iterator at, const Keyframe& key)
{
    const auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

// Sorting with a NaN time would break the ordering every lookup relies on.
void RequireTime(float time)
{
    if (std::isnan(time))
        throw ProgrammingError("AnimationCurve: a key's time is NaN");
}

// A segment looks at the out side of its left key and the in side of its right key, hence the two
// separate tests.
bool WeightsOut(WeightedMode mode) { return mode == WeightedMode::Out || mode == WeightedMode::Both; }

bool WeightsIn(WeightedMode mode) { return mode == WeightedMode::In || mode == WeightedMode::Both; }

// s is the normalised time in the segment; m0 and m1 are the tangents scaled by its duration.
float Hermite(float s, float v0, float m0, float m1, float v1)
{
    // Halfway, at s = 0.5, this is 0.5 * v0 + 0.125 * m0 - 0.125 * m1 + 0.5 * v1.
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * v0 + (s3 - 2.0f * s2 + s) * m0 + (s3 - s2) * m1 +
           (3.0f * s2 - 2.0f * s3) * v1;
}

double Bezier(double u, double p0, double p1, double p2, double p3)
{
    const double r = 1.0 - u;
    return r * r * r * p0 + 3.0 * r * r * u * p1 + 3.0 * r * u * u * p2 + u * u * u * p3;
}

// The derivative of Bezier by u, which the Newton step divides by.
double BezierSlope(double u, double p0, double p1, double p2, double p3)
{
    const double r = 1.0 - u;
    return 3.0 * (r * r * (p1 - p0) + 2.0 * r * u * (p2 - p1) + u * u * (p3 - p2));
}

// The parameter where the normalised time polynomial with control times (0, a, b, 1) reaches s.
// With a and 1 - b in 0..1 the polynomial is monotonic, so Newton steps that stay inside a
// shrinking bracket (bisecting when they would leave it or the slope vanishes) always converge.
double SolveParameter(double s, double a, double b)
{
    constexpr double kTolerance = 1e-12;
    constexpr int kMaxSteps = 64;
    double low = 0.0;
    double high = 1.0;
    // With a = 1/3 and b = 2/3 the polynomial is u itself, so this first guess is already the
    // answer; other weights move away from it.
    double u = s;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double error = Bezier(u, 0.0, a, b, 1.0) - s;
        if (std::fabs(error) <= kTolerance)
            break;
        // The polynomial rises with u, so a negative error means that the answer lies above u.
        if (error < 0.0)
            low = u;
        else
            high = u;
        const double slope = BezierSlope(u, 0.0, a, b, 1.0);
        // Without a usable slope, low is handed on, which fails the strict test below and so leads
        // to bisection.
        const double next = slope > 0.0 ? u - error / slope : low;
        u = next > low && next < high ? next : 0.5 * (low + high);
    }
    return u;
}

float WeightedSegment(const Keyframe& left, const Keyframe& right, float s, float duration)
{
    // The clamp keeps both weights in the range SolveParameter needs to converge.
    const double outWeight = WeightsOut(left.weightedMode) ? Clamp01(left.outWeight) : Keyframe::kDefaultWeight;
    const double inWeight = WeightsIn(right.weightedMode) ? Clamp01(right.inWeight) : Keyframe::kDefaultWeight;
    // Time is solved first, because with weights u is no longer the share of time passed; the
    // value is then read at that u.
    const double u = SolveParameter(s, outWeight, 1.0 - inWeight);
    // A handle lies along the tangent for its weight's share of the segment: value 2, weight 0.5,
    // tangent 3 and duration 2 give 5.
    const double outHandle = left.value + outWeight * left.outTangent * duration;
    const double inHandle = right.value - inWeight * right.inTangent * duration;
    return static_cast<float>(Bezier(u, left.value, outHandle, inHandle, right.value));
}

float EvaluateSegment(const Keyframe& left, const Keyframe& right, float time)
{
    // An infinite tangent on either facing side makes a step: the left value holds until the right
    // key is reached. It also keeps infinity out of the arithmetic below.
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent))
        return left.value;
    const float duration = right.time - left.time;
    const float s = (time - left.time) / duration;
    if (WeightsOut(left.weightedMode) || WeightsIn(right.weightedMode))
        return WeightedSegment(left, right, s, duration);
    return Hermite(s, left.value, left.outTangent * duration, right.inTangent * duration, right.value);
}

// Maps a time outside the keys into them; times inside are returned untouched so that no
// rounding moves them.
float WrapTime(float time, float first, float last, WrapMode pre, WrapMode post)
{
    // Both ends count as inside, so a looping curve asked for exactly its last time gives the last
    // key, not the first.
    if (time >= first && time <= last)
        return time;
    const WrapMode mode = time < first ? pre : post;
    const float length = last - first;
    // Keys that all share one time leave no period to repeat, so they clamp whatever the mode.
    if (mode == WrapMode::Clamp || length <= 0.0f)
        return Clamp(time, first, last);
    // With keys from 1 to 3, time 3.5 is 2.5 past the start: Loop gives 1.5 and PingPong, on its
    // way back, 2.5.
    if (mode == WrapMode::Loop)
        return first + Repeat(time - first, length);
    return first + PingPong(time - first, length);
}

// A mode read from a file may be a number outside the enumeration, which WrapTime would otherwise
// treat as PingPong.
void RequireWrapMode(WrapMode mode, const char* field)
{
    if (mode != WrapMode::Clamp && mode != WrapMode::Loop && mode != WrapMode::PingPong) {
        throw ContentError(std::string(field) + " " + std::to_string(static_cast<int>(mode)) +
                           " is none of Clamp, Loop and PingPong");
    }
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero in the slope, so one key with the start value remains.
    if (timeStart == timeEnd)
        return AnimationCurve({Keyframe(timeStart, valueStart)});
    // From (0, 1) to (2, 5) the slope is 2. Ends given in reverse give the same slope, and the
    // constructor sorts them.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty())
        return 0.0f;
    if (keys_.size() == 1)
        return keys_.front().value;
    const float t = WrapTime(time, keys_.front().time, keys_.back().time, preWrapMode, postWrapMode);
    if (t <= keys_.front().time)
        return keys_.front().value;
    if (t >= keys_.back().time)
        return keys_.back().value;
    // The segment whose left key is the last one at or before t; keys sharing a time are
    // passed over, so its duration is positive. The clamp keeps a NaN time in range.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, LaterThan);
    // With keys at 0, 1, 1 and 2 and t = 1, the search returns 3, so the segment starts at the
    // second key of time 1 and the curve shows the value after the jump.
    const std::size_t right = std::clamp<std::size_t>(next - keys_.begin(), 1, keys_.size() - 1);
    return EvaluateSegment(keys_[right - 1], keys_[right], t);
}

// Returns the new key's index, or -1 with the keys unchanged when a key already has exactly that
// time.
int AnimationCurve::AddKey(const Keyframe& key)
{
    RequireTime(key.time);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, EarlierThan);
    if (at != keys_.end() && at->time == key.time)
        return -1;
    return InsertAt(keys_, at, key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    CheckIndex(index);
    RequireTime(key.time);
    Keyframe moved = key;
    const auto taken = std::find_if(keys_.begin(), keys_.end(), [&](const Keyframe& other) {
        // Compared by address, so that a key keeping its own time does not count as taken by
        // itself.
        return other.time == key.time && &other != &keys_[index];
    });
    if (taken != keys_.end())
        moved.time = keys_[index].time;
    // From here on only the copy is used, since key may refer to an element that the erase shifts.
    keys_.erase(keys_.begin() + index);
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), moved.time, LaterThan);
    return InsertAt(keys_, at, moved);
}

void AnimationCurve::RemoveKey(int index)
{
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    // Checked before anything is stored, so a throw leaves the old keys in place.
    for (const Keyframe& key : keys)
        RequireTime(key.time);
    // Being stable, the sort keeps keys of equal time in the order given, which decides the values
    // before and after a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

void AnimationCurve::Fields(FieldVisitor& v)
{
    v.Field("keys", keys_);
    v.Field("preWrapMode", preWrapMode);
    v.Field("postWrapMode", postWrapMode);
}

void AnimationCurve::AfterFieldsRead()
{
    RequireWrapMode(preWrapMode, "preWrapMode");
    RequireWrapMode(postWrapMode, "postWrapMode");
    // The visitor filled keys_ directly, so the keys go back through SetKeys to be checked and
    // sorted.
    SetKeys(std::move(keys_));
}

// Guards the erase calls, for which an index out of range would be undefined behaviour.
void AnimationCurve::CheckIndex(int index) const
{
    if (index < 0 || index >= length())
        throw ProgrammingError("AnimationCurve: key index " + std::to_string(index) + " is outside the " +
                               std::to_string(length()) + " keys");
}

} // namespace engine

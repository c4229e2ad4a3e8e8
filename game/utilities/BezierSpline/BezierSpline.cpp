/*
 * Edits and evaluates a chain of cubic curves held as one flat point list plus one mode per joint.
 * Each edit changes the points first and then calls EnforceMode, which moves the neighbour across
 * the joint to match. Evaluation goes through SegmentAt, which turns a parameter over the whole
 * spline into a curve and a local parameter for Bezier. The two lists must stay in step: joint j
 * is point 3j, and RequireJointOf throws when the counts disagree.
 */
#include "game/utilities/BezierSpline/BezierSpline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/BezierSpline/Bezier.h"

namespace Utilities {

using engine::Vector3;

void BezierSpline::Fields(engine::FieldVisitor& v)
{
    v.Field("points", points);
    v.Field("modes", modes);
    v.Field("loop", loop);
}

Vector3 BezierSpline::GetControlPoint(int index) const { return points[RequirePoint(index)]; }

void BezierSpline::SetControlPoint(int index, const Vector3& point)
{
    RequirePoint(index);
    const int count = ControlPointCount();
    if (index % 3 == 0) {
        // Taken before points[index] is overwritten below; the neighbours shift by the same
        // amount, so the tangents at the joint keep their shape.
        const Vector3 delta = point - points[index];
        // In a loop the first and last points are one joint, so its neighbours are point 1 and
        // point count - 2, and both end points get the new place.
        if (loop && index == 0) {
            points[1] += delta;
            points[count - 2] += delta;
            points[count - 1] = point;
        } else if (loop && index == count - 1) {
            points[0] = point;
            points[1] += delta;
            points[index - 1] += delta;
        } else {
            if (index > 0) {
                points[index - 1] += delta;
            }
            if (index + 1 < count) {
                points[index + 1] += delta;
            }
        }
    }
    points[index] = point;
    EnforceMode(index);
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const { return modes[RequireJointOf(index)]; }

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode)
{
    const int joint = RequireJointOf(index);
    const int last = static_cast<int>(modes.size()) - 1;
    modes[joint] = mode;
    // The two ends of a loop share a joint, so their modes must stay equal.
    if (loop && joint == 0) {
        modes[last] = mode;
    } else if (loop && joint == last) {
        modes[0] = mode;
    }
    EnforceMode(index);
}

void BezierSpline::SetLoop(bool value)
{
    loop = value;
    if (value) {
        modes.back() = modes.front();
        // Setting point 0 to its own value gives a zero delta: the last point is moved onto the
        // first, no neighbour shifts, and the joint's mode is then enforced.
        SetControlPoint(0, points[0]);
    }
}

Vector3 BezierSpline::GetPoint(float t) const
{
    const Segment s = SegmentAt(t);
    const int i = s.firstPoint;
    return GetTransform()->TransformPoint(Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], s.t));
}

Vector3 BezierSpline::GetVelocity(float t) const
{
    const Segment s = SegmentAt(t);
    const int i = s.firstPoint;
    const engine::Transform* transform = GetTransform();
    // Subtracting the position removes the translation that TransformPoint adds, which a
    // derivative must not carry.
    return transform->TransformPoint(
               Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], s.t)) -
           transform->Position();
}

Vector3 BezierSpline::GetDirection(float t) const { return GetVelocity(t).Normalized(); }

float BezierSpline::GetLength() const
{
    float length = 0.0f;
    // Works on the local points, so the transform's scale does not enter the length.
    for (int i = 0; i + 3 < ControlPointCount(); i += 3) {
        length += Bezier::GetLength(points[i], points[i + 1], points[i + 2], points[i + 3]);
    }
    return length;
}

void BezierSpline::AddCurve()
{
    Vector3 point = points.back();
    for (int i = 0; i < 3; ++i) {
        point.x += 1.0f;
        points.push_back(point);
    }
    modes.push_back(modes.back());
    // This is the old last point, now an inner joint. Its mode, ignored at an open end, can now
    // apply, and the new curve's first handle is the one adjusted.
    EnforceMode(ControlPointCount() - 4);
    if (loop) {
        // The new end must take over the closing role: it is put on the first point and given its
        // mode before the joint is enforced.
        points.back() = points.front();
        modes.back() = modes.front();
        EnforceMode(0);
    }
}

void BezierSpline::Reset()
{
    points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

BezierSpline::Segment BezierSpline::SegmentAt(float t) const
{
    if (CurveCount() < 1) {
        throw engine::ProgrammingError("BezierSpline needs at least four control points, not " +
                                       std::to_string(ControlPointCount()));
    }
    if (t >= 1.0f) {
        return {ControlPointCount() - 4, 1.0f};
    }
    // With two curves, t = 0.75 gives s = 1.5: curve 1, first point 3, local parameter 0.5.
    const float s = (std::isnan(t) ? 0.0f : engine::Clamp01(t)) * static_cast<float>(CurveCount());
    // Rounding must not carry s onto the end of the last curve.
    const int curve = std::min(static_cast<int>(s), CurveCount() - 1);
    return {curve * 3, s - static_cast<float>(curve)};
}

// Index tells which point was edited. That side of the joint is kept and the opposite one is
// moved; for the joint itself, the point before it is kept.
void BezierSpline::EnforceMode(int index)
{
    const int joint = RequireJointOf(index);
    const BezierControlPointMode mode = modes[joint];
    if (mode == BezierControlPointMode::Free || (!loop && (joint == 0 || joint == static_cast<int>(modes.size()) - 1))) {
        return;
    }
    const int count = ControlPointCount();
    // Steps over the doubled end point of a loop: before point 0 comes count - 2, and after the
    // last point comes 1.
    const auto wrap = [count](int i) { return i < 0 ? count - 2 : (i >= count ? 1 : i); };
    const int middle = joint * 3;
    const int fixed = wrap(index <= middle ? middle - 1 : middle + 1);
    const int enforced = wrap(index <= middle ? middle + 1 : middle - 1);

    const Vector3 middlePoint = points[middle];
    Vector3 tangent = middlePoint - points[fixed];
    if (mode == BezierControlPointMode::Aligned) {
        // Aligned keeps the moved point's own distance from the joint and changes only its
        // direction. Mirrored skips this and copies the distance as well.
        tangent = tangent.Normalized() * Vector3::Distance(middlePoint, points[enforced]);
    }
    points[enforced] = middlePoint + tangent;
}

int BezierSpline::RequirePoint(int index) const
{
    if (index < 0 || index >= ControlPointCount()) {
        throw engine::ProgrammingError("BezierSpline has no control point " + std::to_string(index) + " of " +
                                       std::to_string(ControlPointCount()));
    }
    return index;
}

// A joint of a spline whose modes match its points (one per curve, plus one).
int BezierSpline::RequireJointOf(int index) const
{
    // Points 2, 3 and 4 all give joint 1: the joint at 3 and its two neighbours.
    const int joint = (RequirePoint(index) + 1) / 3;
    if (joint >= static_cast<int>(modes.size()) || static_cast<int>(modes.size()) != CurveCount() + 1) {
        throw engine::ProgrammingError("BezierSpline has " + std::to_string(modes.size()) + " modes for " +
                                       std::to_string(CurveCount()) + " curves");
    }
    return joint;
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::BezierSpline);

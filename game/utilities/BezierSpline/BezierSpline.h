#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "game/utilities/BezierSpline/BezierControlPointMode.h"

namespace Utilities {

// A chain of cubic curves sharing their end points: curve i uses points 3i to 3i + 3. Each
// joint (every third point) has a mode that keeps its two neighbours aligned or mirrored.
// With loop, the last point is the first. Points are in local space, results in world space.
class BezierSpline : public engine::Component {
public:
    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }

    engine::Vector3 GetControlPoint(int index) const;
    // Moving a joint moves its neighbours with it; then the joint's mode is enforced.
    void SetControlPoint(int index, const engine::Vector3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);

    bool Loop() const { return loop; }
    void SetLoop(bool value);

    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;
    // Approximate, from each curve's chord and control polygon.
    float GetLength() const;

    // Appends a curve running on along +x from the last point.
    void AddCurve();
    // What the content editor's reset gives; the loop flag stays.
    void Reset();

    void Fields(engine::FieldVisitor& v) override;

private:
    struct Segment {
        int firstPoint;
        float t;
    };

    // The curve and its own parameter for a parameter over the whole spline.
    Segment SegmentAt(float t) const;
    void EnforceMode(int index);
    int RequirePoint(int index) const;
    int RequireJointOf(int index) const;

    std::vector<engine::Vector3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    std::vector<BezierControlPointMode> modes{BezierControlPointMode::Free, BezierControlPointMode::Free};
    bool loop = false;
};

} // namespace Utilities

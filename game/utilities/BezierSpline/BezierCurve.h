#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

namespace Utilities {

// One cubic curve over four control points in the component's local space (the curve needs
// four); results are in world space.
class BezierCurve : public engine::Component {
public:
    std::vector<engine::Vector3> points = DefaultPoints();

    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;
    // What the content editor's reset gives.
    void Reset() { points = DefaultPoints(); }

    void Fields(engine::FieldVisitor& v) override { v.Field("points", points); }

private:
    static std::vector<engine::Vector3> DefaultPoints() { return {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}; }
    void RequireFourPoints() const;
};

} // namespace Utilities

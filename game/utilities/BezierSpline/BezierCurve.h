#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Utilities {

// One cubic curve over four control points in the component's local space; results are in
// world space.
class BezierCurve : public engine::Component {
public:
    std::array<engine::Vector3, 4> points = DefaultPoints();

    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;
    // What the content editor's reset gives.
    void Reset() { points = DefaultPoints(); }

private:
    static constexpr std::array<engine::Vector3, 4> DefaultPoints()
    {
        return {engine::Vector3(1, 0, 0), engine::Vector3(2, 0, 0), engine::Vector3(3, 0, 0), engine::Vector3(4, 0, 0)};
    }
};

} // namespace Utilities

/*
 * Builds the outline of the swept part of the unit square, then emits it as a triangle fan scaled
 * to the rectangle. The outline runs from where the start direction leaves the square, through the
 * corners passed in sweep order, to where the end direction leaves it. Angles are measured in the
 * unit square, so 45 degrees from the middle meets a corner even when the rectangle is not square.
 */
#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {

// Also the squared distance under which a corner counts as the centre itself.
constexpr float kParallel = 1e-6f;

// Where a ray from a point in the unit square leaves it.
Vector2 ExitPoint(const Vector2& from, float degrees)
{
    const Vector2 direction{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    float distance = std::numeric_limits<float>::max();
    // The nearest edge ahead on either axis wins: from {0.5, 0.5} at 0 degrees only x counts,
    // giving a distance of 0.5 and the exit {1, 0.5}.
    for (int axis = 0; axis < 2; ++axis) {
        const float along = axis == 0 ? direction.x : direction.y;
        const float start = axis == 0 ? from.x : from.y;
        if (along > kParallel) {
            distance = std::min(distance, (1.0f - start) / along);
        } else if (along < -kParallel) {
            distance = std::min(distance, -start / along);
        }
    }
    return from + direction * distance;
}

// How far round the sweep a direction lies, 0..360.
float SweptDegrees(const RadialFill::Sweep& sweep, const Vector2& offset)
{
    const float degrees = std::atan2(offset.y, offset.x) * kRad2Deg;
    const float turned = sweep.clockwise ? sweep.startDegrees - degrees : degrees - sweep.startDegrees;
    const float wrapped = std::fmod(turned, 360.0f);
    // fmod keeps the sign of its dividend, so a clockwise sweep from 90 reaches a direction at 180
    // as -90, lifted to 270.
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

void RadialFill::Add(VertexHelper& vertices, const Rect& rect, const Vector4& uv, const Color& color,
                     const Sweep& sweep)
{
    if (sweep.sweepDegrees <= 0.0f) {
        return;
    }
    const float endDegrees = sweep.startDegrees + (sweep.clockwise ? -sweep.sweepDegrees : sweep.sweepDegrees);
    std::vector<Vector2> outline{ExitPoint(sweep.centre, sweep.startDegrees)};
    constexpr std::array<Vector2, 4> corners{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
    std::vector<std::pair<float, Vector2>> passed;
    for (const Vector2& corner : corners) {
        const Vector2 offset = corner - sweep.centre;
        if (offset.SqrMagnitude() < kParallel) {
            continue;
        }
        const float swept = SweptDegrees(sweep, offset);
        // Corners exactly at either end are left out, as ExitPoint supplies those points.
        if (swept > 0.0f && swept < sweep.sweepDegrees) {
            passed.emplace_back(swept, corner);
        }
    }
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [swept, corner] : passed) {
        outline.push_back(corner);
    }
    outline.push_back(ExitPoint(sweep.centre, endDegrees));

    const auto add = [&](const Vector2& fraction) {
        vertices.AddVert({rect.x + fraction.x * rect.width, rect.y + fraction.y * rect.height, 0.0f}, color,
                         {uv.x + fraction.x * (uv.z - uv.x), uv.y + fraction.y * (uv.w - uv.y)});
    };
    const int centre = vertices.CurrentVertCount();
    add(sweep.centre);
    for (const Vector2& point : outline) {
        add(point);
    }
    // Clockwise on the screen, the side that faces the viewer.
    for (int i = 1; i < static_cast<int>(outline.size()); ++i) {
        // Vertex centre + i is outline[i - 1], so n outline points make n - 1 triangles.
        if (sweep.clockwise) {
            vertices.AddTriangle(centre, centre + i, centre + i + 1);
        } else {
            vertices.AddTriangle(centre, centre + i + 1, centre + i);
        }
    }
}

} // namespace engine

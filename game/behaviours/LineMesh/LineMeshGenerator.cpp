/*
 * Builds a flat ribbon mesh along a polyline, facing the given view vector. Generate walks the
 * points once, adding vertex pairs at the start, at each bend and at the end, and then joins
 * neighbouring pairs with triangles. It needs at least two points, as the first two are read
 * unchecked.
 */
#include "game/behaviours/LineMesh/LineMeshGenerator.h"

namespace Game {

using engine::Vector2;
using engine::Vector3;

namespace {

class RibbonBuilder {
public:
    RibbonBuilder(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, float halfWidth, const Vector3& view)
        : vertices_(vertices), uvs_(uvs), halfWidth_(halfWidth), view_(view)
    {
    }

    // Perpendicular to both the line and the view, half a width long.
    Vector3 Side(const Vector3& direction) const { return Vector3::Cross(direction, view_).Normalized() * halfWidth_; }

    // The first vertex lies on the minus side of the line, the second on the plus side.
    void AppendPair(const Vector3& first, const Vector3& second)
    {
        vertices_.push_back(first);
        vertices_.push_back(second);
        uvs_.emplace_back(0.5f, 0.0f);
        uvs_.emplace_back(0.5f, 1.0f);
    }

private:
    std::vector<Vector3>& vertices_;
    std::vector<Vector2>& uvs_;
    float halfWidth_;
    Vector3 view_;
};

// Each two neighbouring pairs form a quad of two triangles: four vertices give 2, 1, 0 and 2, 3,
// 1. The pairs must therefore keep their minus, plus order, or the strip would twist.
void AppendTriangles(int vertexCount, std::vector<std::int32_t>& indices)
{
    if (vertexCount < 4) {
        return;
    }
    for (int k = 0; k <= vertexCount / 2 - 2; ++k) {
        const int n = 2 * k + 3;
        indices.insert(indices.end(), {n - 1, n - 2, n - 3, n - 1, n, n - 2});
    }
}

} // namespace

void LineMeshGenerator::Generate(std::vector<Vector3>& verticesOut, std::vector<Vector2>& uvsOut,
                                 std::vector<std::int32_t>& indicesOut, const std::vector<Vector3>& points,
                                 float width, const Vector3& viewVector)
{
    verticesOut.clear();
    uvsOut.clear();
    indicesOut.clear();
    const float h = width * 0.5f;
    const Vector3 view = viewVector.Normalized();
    RibbonBuilder ribbon(verticesOut, uvsOut, h, view);

    Vector3 d = (points[1] - points[0]).Normalized();
    Vector3 s = ribbon.Side(d);
    Vector3 p = points[1];
    Vector3 plusEdge = points[0] + s;
    Vector3 minusEdge = points[0] - s;
    ribbon.AppendPair(points[0] - s, points[0] + s);

    for (std::size_t i = 2; i < points.size(); ++i) {
        const Vector3 c = points[i];
        const Vector3 nextD = (c - p).Normalized();
        // The difference of the two unit directions points into the turn: going from (1, 0) to (0,
        // 1) gives (-0.71, 0.71).
        const Vector3 mitre = (nextD - d).Normalized();
        const Vector3 nextS = ribbon.Side(nextD);
        // Non-negative: the plus side is inside the turn.
        const bool plusInside = Vector3::Dot(Vector3::Cross(nextD, d), view) >= 0.0f;
        const Vector3 innerEdge = plusInside ? plusEdge : minusEdge;
        float t0 = 0.0f;
        float t1 = 0.0f;
        // No solution (a straight run) adds nothing for this point.
        if (GetNearesetTimes(innerEdge, p, d, mitre, t0, t1)) {
            // The inner corner, where the inner edge meets the mitre line; the nearest points of
            // both lines are averaged. For points (0, 0), (4, 0), (4, 4), width 2 and view (0, 0,
            // 1), it is (3, 1).
            const Vector3 m = ((innerEdge + d * t0) + (p + mitre * t1)) / 2.0f;
            const Vector3 bevel = p - mitre * h;
            // Three pairs share the inner corner while the outer side steps from the old edge over
            // the bevel point to the new edge.
            if (plusInside) {
                ribbon.AppendPair(p - s, m);
                ribbon.AppendPair(bevel, m);
                ribbon.AppendPair(p - nextS, m);
            } else {
                ribbon.AppendPair(m, p + s);
                ribbon.AppendPair(m, bevel);
                ribbon.AppendPair(m, p + nextS);
            }
        }
        // Any point on the new segment's edge lines will do, as only the line through it is used
        // at the next bend.
        plusEdge = c + nextS;
        minusEdge = c - nextS;
        p = c;
        d = nextD;
        s = nextS;
    }
    ribbon.AppendPair(p - s, p + s);
    AppendTriangles(static_cast<int>(verticesOut.size()), indicesOut);
}

// Finds how far along each line its point nearest to the other line lies, in multiples of v0 and
// v1.
bool LineMeshGenerator::GetNearesetTimes(const Vector3& p0, const Vector3& p1, const Vector3& v0, const Vector3& v1,
                                         float& t0, float& t1)
{
    const float a = Vector3::Dot(v0, v0);
    const float b = Vector3::Dot(v0, v1);
    const float c = Vector3::Dot(v1, v1);
    const float d = a * c - b * b;
    // Zero when the lines are parallel or a direction has no length; returning here avoids the
    // division below.
    if (d == 0.0f) {
        t0 = 0.0f;
        t1 = 0.0f;
        return false;
    }
    const Vector3 w = p0 - p1;
    const float e = Vector3::Dot(v1, w);
    const float f = Vector3::Dot(v0, w);
    const float inverse = 1.0f / d;
    t0 = (b * e - c * f) * inverse;
    t1 = (a * e - b * f) * inverse;
    return true;
}

} // namespace Game

#include "engine/render/RibbonMesh.h"

#include "engine/core/Mesh.h"
#include "engine/render/CameraView.h"
#include "engine/render/Mirroring.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr float kSamePoint = 1e-5f;

std::vector<RibbonMesh::Point> DistinctPoints(std::span<const RibbonMesh::Point> points)
{
    std::vector<RibbonMesh::Point> distinct;
    distinct.reserve(points.size());
    for (const RibbonMesh::Point& point : points) {
        if (distinct.empty() || Vector3::Distance(distinct.back().position, point.position) > kSamePoint) {
            distinct.push_back(point);
        }
    }
    return distinct;
}

Vector3 TowardCamera(const CameraView& view, const Vector3& point)
{
    return view.orthographic ? -view.Forward() : view.position - point;
}

// From each point's centre to its second vertex, for a half-width of one: across the chain
// as the camera sees it, lengthened at a bend so the strip keeps its width through it (up to
// twice, so sharp bends stay near their point). Degenerate only where the chain runs straight
// at the camera; there the offset before is kept.
std::vector<Vector3> Offsets(const std::vector<RibbonMesh::Point>& points, const CameraView& view)
{
    constexpr float kLongestMitre = 2.0f;
    std::vector<Vector3> offsets;
    offsets.reserve(points.size());
    Vector3 previous = view.rotation * Vector3::right;
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const Vector3 toCamera = TowardCamera(view, points[i].position);
        const Vector3 along = points[std::min(i + 1, last)].position - points[i == 0 ? 0 : i - 1].position;
        const Vector3 side = Vector3::Cross(along, toCamera).Normalized();
        if (side == Vector3::zero) {
            offsets.push_back(previous);
            continue;
        }
        float mitre = 1.0f;
        if (i > 0 && i < last) {
            const Vector3 incomingSide = Vector3::Cross(points[i].position - points[i - 1].position, toCamera).Normalized();
            mitre = 1.0f / std::max(Vector3::Dot(side, incomingSide), 1.0f / kLongestMitre);
        }
        previous = side * mitre;
        offsets.push_back(previous);
    }
    return offsets;
}

std::vector<float> DistanceFractions(const std::vector<RibbonMesh::Point>& points)
{
    std::vector<float> fractions(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        fractions[i] = fractions[i - 1] + Vector3::Distance(points[i - 1].position, points[i].position);
    }
    const float length = fractions.back();
    for (float& fraction : fractions) {
        fraction /= length;
    }
    return fractions;
}

// Two triangles a segment, wound clockwise as the camera sees them (turned round when the
// space they are written into mirrors, as the pipeline then winds its front the other way).
std::vector<std::int32_t> Triangles(std::size_t pointCount, bool mirrored)
{
    std::vector<std::int32_t> triangles;
    triangles.reserve((pointCount - 1) * 6);
    for (std::int32_t i = 0; i + 1 < static_cast<std::int32_t>(pointCount); ++i) {
        const std::int32_t minus = 2 * i;
        const std::int32_t plus = minus + 1;
        const std::int32_t nextMinus = minus + 2;
        const std::int32_t nextPlus = minus + 3;
        if (mirrored) {
            triangles.insert(triangles.end(), {plus, nextMinus, nextPlus, plus, minus, nextMinus});
        } else {
            triangles.insert(triangles.end(), {plus, nextPlus, nextMinus, plus, nextMinus, minus});
        }
    }
    return triangles;
}

} // namespace

bool RibbonMesh::Build(std::span<const Point> points, const CameraView& view, const Matrix4x4& localToWorld,
                       Mesh& mesh)
{
    mesh.Clear();
    const std::vector<Point> distinct = DistinctPoints(points);
    if (distinct.size() < 2) {
        return false;
    }
    const std::vector<Vector3> offsets = Offsets(distinct, view);
    const std::vector<float> fractions = DistanceFractions(distinct);
    const Matrix4x4 worldToLocal = localToWorld.Inverse();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        const Vector3 offset = offsets[i] * (distinct[i].width * 0.5f);
        vertices.push_back(worldToLocal.MultiplyPoint3x4(distinct[i].position - offset));
        vertices.push_back(worldToLocal.MultiplyPoint3x4(distinct[i].position + offset));
        colors.insert(colors.end(), 2, distinct[i].color);
        uv.insert(uv.end(), {Vector2(fractions[i], 0.0f), Vector2(fractions[i], 1.0f)});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(Triangles(distinct.size(), Mirrors(localToWorld)));
    mesh.RecalculateBounds();
    return true;
}

} // namespace engine

/*
 * Holds a line's positions and turns them into a camera-facing strip, one view at a time.
 * PrepareForView measures how far along the line each position lies, blends width and colour by
 * that fraction, and has RibbonMesh fill the one mesh this renderer keeps. RenderedMesh offers
 * that mesh only if the latest PrepareForView built something, so it has to be called after it for
 * the same view.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Mesh.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RibbonMesh.h"

#include <algorithm>
#include <string>

PENMARROW_REGISTER_COMPONENT(engine::LineRenderer);

namespace engine {

namespace {

// How far along the line each position lies, 0 at the first and 1 at the last; by index
// when the line has no length.
std::vector<float> Fractions(const std::vector<Vector3>& points)
{
    // Needs at least one point, since back() on an empty vector is undefined; PrepareForView
    // passes two or more.
    std::vector<float> fractions(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        fractions[i] = fractions[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    const float length = fractions.back();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points at x = 0, 1 and 4 have running distances 0, 1 and 4, giving 0, 0.25 and 1. Three
        // coinciding points give 0, 0.5 and 1 by index instead of dividing by zero.
        fractions[i] = length > 0.0f ? fractions[i] / length : static_cast<float>(i) / static_cast<float>(points.size() - 1);
    }
    return fractions;
}

} // namespace

LineRenderer::LineRenderer() : mesh_(std::make_shared<Mesh>())
{
    mesh_->MarkDynamic();
}

void LineRenderer::Fields(FieldVisitor& v)
{
    Renderer::Fields(v);
    v.Field("positions", positions_);
    v.Field("shadowCastingMode", shadowCastingMode);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("widthMultiplier", widthMultiplier);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("useWorldSpace", useWorldSpace);
}

void LineRenderer::SetPositionCount(int count)
{
    // Clamped before the cast, as -1 would turn into a huge unsigned size.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    if (HasIndex(index, "SetPosition")) {
        positions_[static_cast<std::size_t>(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return HasIndex(index, "GetPosition") ? positions_[static_cast<std::size_t>(index)] : Vector3::zero;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions)
{
    const std::size_t count = std::min(positions.size(), positions_.size());
    std::copy_n(positions.begin(), count, positions_.begin());
}

int LineRenderer::GetPositions(std::span<Vector3> positions) const
{
    const std::size_t count = std::min(positions.size(), positions_.size());
    std::copy_n(positions_.begin(), count, positions.begin());
    return static_cast<int>(count);
}

const Mesh* LineRenderer::RenderedMesh() const
{
    return hasMesh_ ? mesh_.get() : nullptr;
}

void LineRenderer::PrepareForView(const CameraView& view)
{
    // Cleared first, so the early return below can't leave the strip of a previous view on show.
    hasMesh_ = false;
    const Matrix4x4& localToWorld = GetTransform()->LocalToWorldMatrix();
    // A real inverse is never all zeros, so that result marks a transform without one, such as a
    // scale of zero on an axis.
    if (positions_.size() < 2 || localToWorld.Inverse() == Matrix4x4::zero) {
        return;
    }
    const std::vector<float> fractions = Fractions(positions_);
    std::vector<RibbonMesh::Point> points;
    points.reserve(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const Vector3 world = useWorldSpace ? positions_[i] : localToWorld.MultiplyPoint3x4(positions_[i]);
        // Widths 1 to 3 with multiplier 2 give, at fraction 0.25, 1.5 * 2 = 3.
        points.push_back({world, Lerp(startWidth, endWidth, fractions[i]) * widthMultiplier,
                          Color::Lerp(startColor, endColor, fractions[i])});
    }
    hasMesh_ = RibbonMesh::Build(points, view, localToWorld, *mesh_);
}

bool LineRenderer::HasIndex(int index, const char* operation) const
{
    if (index >= 0 && index < positionCount()) {
        return true;
    }
    Log::Error(std::string("LineRenderer.") + operation + ": index " + std::to_string(index) +
               " is outside the " + std::to_string(positionCount()) + " positions");
    return false;
}

} // namespace engine

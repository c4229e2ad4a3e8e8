/*
 * Records where an object has been and turns that into a ribbon for each camera. LateUpdate
 * expires old points and drops new ones at the back of the list; PrepareForView rebuilds the one
 * mesh from them, and RenderedMesh offers it only if that build succeeded. All cameras share the
 * mesh, so it fits only the view prepared last.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Mesh.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RibbonMesh.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string>

PENMARROW_REGISTER_COMPONENT(engine::TrailRenderer);

namespace engine {

TrailRenderer::TrailRenderer() : mesh_(std::make_shared<Mesh>())
{
    mesh_->MarkDynamic();
}

void TrailRenderer::Fields(FieldVisitor& v)
{
    Renderer::Fields(v);
    v.Field("time", time);
    v.Field("minVertexDistance", minVertexDistance);
    v.Field("shadowCastingMode", shadowCastingMode);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("emitting", emitting);
}

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= positionCount()) {
        Log::Error("TrailRenderer.GetPosition: index " + std::to_string(index) + " is outside the " +
                   std::to_string(positionCount()) + " positions");
        return Vector3::zero;
    }
    return points_[static_cast<std::size_t>(index)].position;
}

const Mesh* TrailRenderer::RenderedMesh() const
{
    return hasMesh_ ? mesh_.get() : nullptr;
}

void TrailRenderer::PrepareForView(const CameraView& view)
{
    // Cleared first, so that an early return doesn't leave the previous view's ribbon on offer.
    hasMesh_ = false;
    const Matrix4x4& localToWorld = GetTransform()->LocalToWorldMatrix();
    if (points_.empty() || localToWorld.Inverse() == Matrix4x4::zero) {
        return;
    }
    const float now = Time::FrameTime();
    const auto strip = [&](const Vector3& position, float dropped) {
        // With time 5, a point dropped 2 seconds ago has age 0.4, so a width going from 1 to 0 is
        // 0.6 there. A time of zero or less counts as fully aged, which avoids dividing by zero.
        const float age = time > 0.0f ? Clamp01((now - dropped) / time) : 1.0f;
        return RibbonMesh::Point{position, Lerp(startWidth, endWidth, age), Color::Lerp(startColor, endColor, age)};
    };
    std::vector<RibbonMesh::Point> ribbon;
    ribbon.reserve(points_.size() + 1);
    // The object's current position leads the strip, joining it to the newest dropped point; the
    // extra slot reserved above is for it.
    if (emitting) {
        ribbon.push_back(strip(GetTransform()->Position(), now));
    }
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
        ribbon.push_back(strip(point->position, point->time));
    }
    hasMesh_ = RibbonMesh::Build(ribbon, view, localToWorld, *mesh_);
}

void TrailRenderer::LateUpdate()
{
    const float now = Time::FrameTime();
    // Expiry comes before the distance test: once the last point has gone, the list is empty and
    // even an object at rest drops a new one.
    RemoveExpired(now);
    const Vector3 position = GetTransform()->Position();
    // Distance is taken from the last dropped point, not the last frame, so slow movement adds up:
    // at 0.04 a frame in a straight line and a minimum of 0.1, the third frame drops a point.
    if (emitting && (points_.empty() || Vector3::Distance(points_.back().position, position) >= minVertexDistance)) {
        points_.push_back({position, now});
    }
}

void TrailRenderer::RemoveExpired(float now)
{
    // Points are in drop order, so everything before the first living one has expired. If none
    // lives, the whole list is erased.
    const auto firstAlive =
        std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& point) { return now - point.time <= time; });
    points_.erase(points_.begin(), firstAlive);
}

} // namespace engine

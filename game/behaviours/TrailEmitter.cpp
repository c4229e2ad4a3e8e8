/*
 * Keeps a list of trail points, oldest first, and turns each neighbouring pair into one quad of a
 * mesh. Initialize checks the settings, sizes the buffers and has to succeed before ManualUpdate
 * does anything. Each ManualUpdate then drops expired points, adds new ones up to the edge's
 * present midpoint and rewrites the vertices, colours and indices. The buffers keep their size, so
 * quads without points are collapsed instead of removed.
 */
#include "game/behaviours/TrailEmitter.h"

#include <algorithm>
#include <span>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/utilities/ListUtilities.h"
#include "game/utilities/TransformUtilities.h"

namespace Utilities {

namespace {

// Normalized() gives zero for points at most 0.00001 apart.
engine::Vector3 DirectionOrZero(const engine::Vector3& from, const engine::Vector3& to)
{
    return (to - from).Normalized();
}

} // namespace

bool TrailEmitter::HasValidSettings() const
{
    if (_maxTrailPoint < 2) {
        engine::Log::Error("[TrailEmitter.Initialize] " + GetGameObject()->Name() + ": _maxTrailPoint is " +
                           std::to_string(_maxTrailPoint) + ", at least 2 is needed");
        return false;
    }
    // Negated so that NaN is refused as well. With a spacing of 0, AddPoints would fill the list
    // to its capacity with points at one spot.
    if (!(_emitDistance > 0.0f)) {
        engine::Log::Error("[TrailEmitter.Initialize] " + GetGameObject()->Name() + ": _emitDistance is " +
                           std::to_string(_emitDistance) + ", it must be positive");
        return false;
    }
    return true;
}

void TrailEmitter::Initialize(engine::Transform* parent)
{
    if (!HasValidSettings()) {
        return;
    }
    // One band more than UpdateMesh writes; the extra one keeps its zero vertices and indices and
    // so has no area. A maximum of 10 gives 11 bands, 44 vertices and 66 indices.
    _trailBandNum = _maxTrailPoint + 1;
    _mesh = std::make_shared<engine::Mesh>();
    _mesh->MarkDynamic();
    const auto vertexCount = static_cast<std::size_t>(4 * _trailBandNum);
    _vertices.assign(vertexCount, engine::Vector3::zero);
    _indices.assign(static_cast<std::size_t>(6 * _trailBandNum), 0);
    _uvs.assign(vertexCount, engine::Vector2::zero);
    _colors.assign(vertexCount, engine::Color(0, 0, 0, 0));
    // Measured once: anchors that move apart later do not widen the trail.
    _trailWidth = engine::Vector3::Distance(_edgeStartAnchor->Position(), _edgeEndAnchor->Position());
    _meshFilter->SetSharedMesh(_mesh);
    _meshRenderer->SetSharedMaterial(_trailMaterial);
    TransformUtilities::AddLocalIdentity(GetTransform(), parent);
    // Another scale would stretch and shift vertices that are already world positions.
    GetTransform()->SetLocalScale(engine::Vector3::one);
    // Set last, so a refused setup leaves ManualUpdate returning early.
    _isInitialized = true;
}

void TrailEmitter::ManualUpdate()
{
    if (!_isInitialized) {
        return;
    }
    Watch();
    UpdateMesh();
}

// Destroys the whole game object, not just this component.
void TrailEmitter::DestroySelf() { engine::Destroy(GetGameObject()); }

engine::Vector3 TrailEmitter::EdgeCentre() const
{
    return (_edgeStartAnchor->Position() + _edgeEndAnchor->Position()) * 0.5f;
}

void TrailEmitter::Watch()
{
    const float now = engine::Time::FrameTime();
    // Expiry comes first because it frees room under the capacity that AddPoints checks.
    ExpirePoints(now);
    AddPoints(now);
}

void TrailEmitter::ExpirePoints(float now)
{
    // Runs from the back so that an erase does not shift the indices still to be visited. The
    // comparison is strict: a point exactly _lifeTime old stays, fully transparent if the lifetime
    // is above 0.
    for (std::size_t i = _trailPointAttributes.size(); i-- > 0;) {
        if (now - _trailPointAttributes[i].EmitStartTime > _lifeTime) {
            _trailPointAttributes.erase(_trailPointAttributes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void TrailEmitter::AddPoints(float now)
{
    const engine::Vector3 centre = EdgeCentre();
    if (ListUtilities::IsEmpty(_trailPointAttributes)) {
        // The first point has no direction yet; its axes are filled in below, once a second point
        // shows where the edge is heading.
        _trailPointAttributes.push_back({now, centre, {}, {}, {}});
    }
    const engine::Vector3 right = DirectionOrZero(_edgeEndAnchor->Position(), _edgeStartAnchor->Position());
    // A maximum of 10 allows 9 points and so 8 visible bands. When the list is full, nothing is
    // added until old points expire.
    const auto capacity = static_cast<std::size_t>(_maxTrailPoint - 1);
    while (true) {
        const TrailPointAttribute& last = ListUtilities::Last(_trailPointAttributes);
        if (engine::Vector3::Distance(last.Position, centre) < _emitDistance ||
            _trailPointAttributes.size() >= capacity) {
            return;
        }
        const engine::Vector3 dir = DirectionOrZero(last.Position, centre);
        const engine::Vector3 normal = engine::Vector3::Cross(right, dir);
        // Worked out before the push_back below, which may move the vector's storage and leave
        // `last` dangling; `last` is fetched anew on each pass.
        const engine::Vector3 position = last.Position + dir * _emitDistance;
        if (_trailPointAttributes.size() == 1) {
            TrailPointAttribute& first = _trailPointAttributes.front();
            first.Direction = dir;
            first.Normal = normal;
            first.Right = right;
        }
        _trailPointAttributes.push_back({now, position, dir, right, normal});
    }
}

// Goes from 0 at emission to 1 at the end of the lifetime: with a lifetime of 0.5, a point 0.2 old
// gives 0.4 and is drawn at alpha 0.6. A zero lifetime gives 0, which avoids dividing by it.
float TrailEmitter::Age(const TrailPointAttribute& point, float now) const
{
    return _lifeTime == 0.0f ? 0.0f : std::clamp((now - point.EmitStartTime) / _lifeTime, 0.0f, 1.0f);
}

void TrailEmitter::UpdateMesh()
{
    const float now = engine::Time::FrameTime();
    const float half = _trailWidth * 0.5f;
    const auto count = static_cast<int>(_trailPointAttributes.size());
    for (int i = 0; i < _maxTrailPoint; ++i) {
        const auto v = static_cast<std::size_t>(4 * i);
        // Band i joins points i and i + 1, so 3 points fill bands 0 and 1.
        if (count >= 2 && i < count - 1) {
            const TrailPointAttribute& a = _trailPointAttributes[static_cast<std::size_t>(i)];
            const TrailPointAttribute& b = _trailPointAttributes[static_cast<std::size_t>(i + 1)];
            // Right points from the end anchor to the start anchor, so the even vertices lie on
            // the end anchor's side.
            _vertices[v] = a.Position - a.Right * half;
            _vertices[v + 1] = a.Position + a.Right * half;
            _vertices[v + 2] = b.Position - b.Right * half;
            _vertices[v + 3] = b.Position + b.Right * half;
            const engine::Color colorA(1, 1, 1, 1 - Age(a, now));
            const engine::Color colorB(1, 1, 1, 1 - Age(b, now));
            _colors[v] = _colors[v + 1] = colorA;
            _colors[v + 2] = _colors[v + 3] = colorB;
        } else {
            // Clears what an earlier, longer trail left in this slot.
            std::fill_n(_vertices.begin() + static_cast<std::ptrdiff_t>(v), 4, engine::Vector3::zero);
            std::fill_n(_colors.begin() + static_cast<std::ptrdiff_t>(v), 4, engine::Color(0, 0, 0, 0));
        }
        const auto first = static_cast<std::int32_t>(v);
        // Two triangles with the same winding that share the edge between vertices 1 and 2; band 1
        // gives 4, 5, 6 and 6, 5, 7.
        const std::int32_t band[] = {first, first + 1, first + 2, first + 2, first + 1, first + 3};
        std::copy(std::begin(band), std::end(band), _indices.begin() + 6 * i);
    }
    _mesh->SetVertices(std::span<const engine::Vector3>(_vertices));
    _mesh->SetColors(std::span<const engine::Color>(_colors));
    _mesh->SetUv(std::span<const engine::Vector2>(_uvs));
    _mesh->SetTriangles(std::span<const std::int32_t>(_indices), 0);
}

void TrailEmitter::Fields(engine::FieldVisitor& v)
{
    v.Field("_maxTrailPoint", _maxTrailPoint);
    v.Field("_emitDistance", _emitDistance);
    v.Field("_lifeTime", _lifeTime);
    v.Field("_edgeStartAnchor", _edgeStartAnchor);
    v.Field("_edgeEndAnchor", _edgeEndAnchor);
    v.Field("_meshFilter", _meshFilter);
    v.Field("_meshRenderer", _meshRenderer);
    v.Field("_trailMaterial", _trailMaterial);
    v.Field("_isInitialized", _isInitialized);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::TrailEmitter);

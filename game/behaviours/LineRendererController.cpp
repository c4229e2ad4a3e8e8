/*
 * Routes edits and reads of a line to whichever of two views the _lineMeshRendererEnabled flag
 * selects. AddPosition cuts the way to a new position into evenly spaced points and passes each to
 * AddLastPosition, which adds the offset and stores the point in the view. In ribbon mode
 * Initialize must run before ManualUpdate, because it creates the ribbon's mesh, and ManualUpdate
 * then has to be called for changes to show.
 */
#include "game/behaviours/LineRendererController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/TransformUtilities.h"

namespace Game {

void LineRendererController::Initialize()
{
    if (!HasViews()) {
        // When both views are missing, only _lineRenderer is named.
        Utilities::LoggerProxy::LogError("[LineRendererController.Initialize] " + Name() + ": " +
                                         (_lineRenderer.IsAlive() ? "_lineMeshRenderer" : "_lineRenderer") +
                                         " is not set");
        return;
    }
    _lineRenderer->SetEnabled(!_lineMeshRendererEnabled);
    _lineMeshRenderer->SetEnabled(_lineMeshRendererEnabled);
    if (_lineMeshRendererEnabled) {
        _lineMeshRenderer->ManualStart();
        Utilities::TransformUtilities::AddLocalIdentity(_lineMeshRenderer->GetTransform(),
                                                        PhysicsRoot::ResolveTransform());
    }
}

void LineRendererController::ManualUpdate()
{
    if (!HasViews() || !_lineMeshRendererEnabled) {
        return;
    }
    // Without a main camera the ribbon keeps its pending change and is rebuilt once a camera
    // exists.
    if (const engine::Camera* camera = engine::Camera::main()) {
        _lineMeshRenderer->ManualUpdate(camera->GetTransform()->Forward());
    }
}

void LineRendererController::AddPosition(const engine::Vector3& position)
{
    _lastAddedPositionCount = 0;
    // The count is also 0 when a view is missing, so LastPosition below is reached only with both
    // views and at least one point.
    if (PositionCount() == 0) {
        AddLastPosition(position);
        _lastAddedPositionCount = 1;
        return;
    }
    // Measured from the last point as resampled, before its offset: the offset is not part
    // of the distance, so a large one cannot keep the loop from reaching the position.
    engine::Vector3 last = LastPosition() - _globalOffset;
    // With a spacing of 1, a last point at 0 and a position at 2.5, points go in at 1 and 2; the
    // remaining 0.5 is not stored, and the next call measures from 2 again. The spacing must be
    // above 0, since each pass closes the gap by that much.
    while ((position - last).Magnitude() >= _allowAddPointDistance) {
        last = last + (position - last).Normalized() * _allowAddPointDistance;
        AddLastPosition(last);
        ++_lastAddedPositionCount;
    }
}

void LineRendererController::AddLastPosition(const engine::Vector3& position)
{
    if (!HasViews()) {
        return;
    }
    const engine::Vector3 stored = position + _globalOffset;
    if (_lineMeshRendererEnabled) {
        _lineMeshRenderer->AddPoint(stored);
        return;
    }
    // The count grows first to make room: 3 points become 4, and the new one goes to index 3, the
    // old count.
    const int count = _lineRenderer->positionCount();
    _lineRenderer->SetPositionCount(count + 1);
    _lineRenderer->SetPosition(count, stored);
}

void LineRendererController::SetPositions(std::span<const engine::Vector3> positions)
{
    if (!HasViews()) {
        return;
    }
    if (_lineMeshRendererEnabled) {
        _lineMeshRenderer->SetPoints(std::vector<engine::Vector3>(positions.begin(), positions.end()));
        return;
    }
    _lineRenderer->SetPositionCount(static_cast<int>(positions.size()));
    _lineRenderer->SetPositions(positions);
}

void LineRendererController::Clear()
{
    if (!HasViews()) {
        return;
    }
    if (_lineMeshRendererEnabled) {
        _lineMeshRenderer->ClearPoints();
    } else {
        _lineRenderer->SetPositionCount(0);
    }
}

// Both modes give a copy in which added points already include the offset, so changes to it reach
// the view only through SetPositions.
std::vector<engine::Vector3> LineRendererController::GetLinePositions() const
{
    if (!HasViews()) {
        return {};
    }
    if (_lineMeshRendererEnabled) {
        return _lineMeshRenderer->points;
    }
    std::vector<engine::Vector3> positions(static_cast<std::size_t>(_lineRenderer->positionCount()));
    _lineRenderer->GetPositions(positions);
    return positions;
}

int LineRendererController::PositionCount() const
{
    if (!HasViews()) {
        return 0;
    }
    return _lineMeshRendererEnabled ? _lineMeshRenderer->positionCount() : _lineRenderer->positionCount();
}

engine::Vector3 LineRendererController::LastPosition() const
{
    return _lineMeshRendererEnabled ? _lineMeshRenderer->points.back()
                                    : _lineRenderer->GetPosition(_lineRenderer->positionCount() - 1);
}

void LineRendererController::Fields(engine::FieldVisitor& v)
{
    v.Field("_lineRenderer", _lineRenderer);
    v.Field("_lineMeshRenderer", _lineMeshRenderer);
    v.Field("_lineMeshRendererEnabled", _lineMeshRendererEnabled);
    v.Field("_allowAddPointDistance", _allowAddPointDistance);
    v.Field("_globalOffset", _globalOffset);
    v.Field("_lastAddedPositionCount", _lastAddedPositionCount);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::LineRendererController);

#pragma once

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "game/behaviours/LineMesh/LineMeshRenderer.h"

namespace Game {

// Keeps a drawn line in one of two views, the engine's line renderer or a ribbon mesh, and
// holds no copy of the points itself. New positions are resampled so that stored points lie
// exactly one spacing apart; the global offset is added to each point as it is stored.
// Both views must be set (Initialize switches both); without them the controller logs an
// error once and does nothing.
class LineRendererController : public engine::Behaviour {
public:
    // Ribbon mode puts the ribbon under the level's physics root, or the scene root.
    void Initialize();
    // Ribbon mode: rebuilds the ribbon, if changed, for the main camera's view.
    void ManualUpdate();

    void AddPosition(const engine::Vector3& position);
    void AddLastPosition(const engine::Vector3& position);
    // Replaces the points as given: no offset, no resample.
    void SetPositions(std::span<const engine::Vector3> positions);
    void Clear();

    std::vector<engine::Vector3> GetLinePositions() const;
    int PositionCount() const;
    bool HasPosition() const { return PositionCount() > 1; }
    int LastAddedPositionCount() const { return _lastAddedPositionCount; }
    void ResetLastAddedPositionCount() { _lastAddedPositionCount = 0; }
    engine::LineRenderer* LineRenderer() const { return _lineRenderer.Get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool HasViews() const { return _lineRenderer.IsAlive() && _lineMeshRenderer.IsAlive(); }
    engine::Vector3 LastPosition() const;

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<LineMeshRenderer> _lineMeshRenderer;
    bool _lineMeshRendererEnabled = false;
    float _allowAddPointDistance = 1.0f;
    engine::Vector3 _globalOffset;
    int _lastAddedPositionCount = 0;
};

} // namespace Game

#pragma once

#include <limits>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/LineMoverArgs.h"
#include "game/behaviours/LineRendererController.h"

namespace Game {

// A point that travels along a drawn polyline, one advance per physics step, with a speed
// ramp over the first moments of the move (or, in gravity mode, a step that slows on rising
// segments and speeds up on falling ones). The polyline lives in the controller; StartMove
// takes a snapshot of it, which the steps read positions from. The owner must not change the
// line during a move: the steps count the points of the live line.
class LineMover : public engine::Behaviour {
public:
    using Args = LineMoverArgs;

    // A given record replaces the serialized one.
    void Initialize(const Args* lineMoverArgs = nullptr);
    void SetLineRendererController(LineRendererController* controller) { _lineRendererController = controller; }

    // Nothing is added once the line holds the point limit; the limit is tested before the
    // controller's resample, which may add several points at once.
    void AddPosition(const engine::Vector3& position);
    // Inserted as given: no spacing, no limit, no offset.
    void InsertPosition(int index, const engine::Vector3& position);
    void SetDeltaMoveDistanceMultiplier(float multiplier) { _deltaMoveDistanceMultiplier = multiplier; }
    void Clear();
    void ClearLine();
    void ClearState();

    // Needs at least two points; beginIndex must be below the last index (negative is 0).
    void StartMove(int beginIndex);
    void StopMove() { _isMoving = false; }
    void ManualFixedUpdate();
    void ManualUpdate();

    const engine::Vector3& CurrentMovedPosition() const { return _currentMovedPosition; }
    const engine::Vector3& CurrentMovedDirection() const { return _currentMovedDirection; }
    // May pass the last index during the step that reaches the end.
    int CurrentMovePositionIndex() const { return _currentMovedPositionIndex; }
    float CurrentDeltaMoveDistance() const { return _currentDeltaMoveDistance; }
    // The index over the last index in whole numbers: 0 before the last point, 1 there.
    float CurrentMovedRate() const;
    bool IsMoving() const { return _isMoving; }
    bool IsArrived() const { return _isArrived; }
    bool IsNotArrivedWhenMoving() const { return _currentMovedPositionIndex < PositionCount() - 1; }
    bool HasPosition() const { return _lineRendererController.IsAlive() && PositionCount() > 1; }
    bool HasPositionCount(int needleCount) const { return needleCount < PositionCount(); }
    int PositionCount() const;
    float PositionCountRate() const;
    std::vector<engine::Vector3> Positions() const { return GetLinePositions(); }
    std::vector<engine::Vector3> GetLinePositions() const;
    LineRendererController* TargetLine() const { return _lineRendererController.Get(); }
    // The line must hold a point.
    engine::Vector3 FirstPosition() const;
    engine::Vector3 LastPosition() const;
    engine::Vector3 StartToEndDirection() const;
    engine::Vector3 GetEndDirection(int count) const;
    // The direction of the first (last) segment, at most; false without two points.
    bool GetAccStartDirection(int count, engine::Vector3& dir) const;
    bool GetAccEndDirection(int count, engine::Vector3& dir) const;

    const Args& GetLineMoverArgs() const { return _lineMoverArgs; }

    void Fields(engine::FieldVisitor& v) override;

private:
    void Arrive(const std::vector<engine::Vector3>& live);
    void Advance(int liveCount);
    float RampedDistance(float& gain) const;
    float GravityStep(float slope, float gain, float distance);
    const engine::Vector3& Snapshot(int index) const;
    float SnapshotSegmentLength(int index) const;

    engine::Ref<LineRendererController> _lineRendererController;
    engine::AnimationCurve _gainDeltaMoveDistanceCurve;
    float _speedUpDuration = 0.5f;
    Args _lineMoverArgs;
    float _currentDeltaMoveDistance = 0.0f;
    engine::Vector3 _currentMovedPosition;
    engine::Vector3 _currentMovedDirection;
    engine::Vector3 _lastMovedPosition;
    int _currentMovedPositionIndex = 0;
    float _currentMovedDistanceBetweenPositions = 0.0f;
    float _currentMovedRateBetweenPositions = 0.0f;
    float _deltaMoveDistanceMultiplier = 1.0f;
    bool _isArrived = false;
    bool _isMoving = false;
    float _moveStartTime = -std::numeric_limits<float>::infinity();
    float _gravityCoefficient = 0.0f;
    std::vector<engine::Vector3> _currentDecidedLinePositions;
};

} // namespace Game

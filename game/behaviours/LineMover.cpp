/*
 * Moves a point along the line held by a LineRendererController, one step per call of
 * ManualFixedUpdate. StartMove copies the line and puts the point on its starting index; each step
 * then adds a distance to what is covered of the current segment, carries any excess into the next
 * ones and interpolates the position. Once the index reaches the last point, the following call
 * ends the move. The other methods edit or read the line through the controller. Initialize comes
 * first, as it picks the tuning record and sets up the controller.
 */
#include "game/behaviours/LineMover.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Game {

using engine::Vector3;

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Hands back its argument, so a caller may pass a temporary and read from it within the same
// expression; a reference kept any longer would dangle.
const std::vector<Vector3>& RequirePoint(const std::vector<Vector3>& positions)
{
    if (positions.empty()) {
        throw engine::ProgrammingError("[LineMover] the line holds no point");
    }
    return positions;
}

// The unit vector of the mean of segments 1 .. n - 1; zero when there are none.
template <class Segment>
Vector3 MeanDirection(int n, Segment segment)
{
    if (n < 2) {
        return Vector3::zero;
    }
    Vector3 sum;
    for (int k = 1; k < n; ++k) {
        sum += segment(static_cast<std::size_t>(k));
    }
    return (sum / static_cast<float>(n - 1)).Normalized();
}

} // namespace

void LineMover::Initialize(const Args* lineMoverArgs)
{
    if (lineMoverArgs != nullptr) {
        _lineMoverArgs = lineMoverArgs->Clone();
    }
    _currentDeltaMoveDistance = _lineMoverArgs.MinDeltaMoveDistance();
    if (LineRendererController* controller = _lineRendererController.Get()) {
        controller->Initialize();
    }
}

void LineMover::AddPosition(const Vector3& position)
{
    LineRendererController* controller = _lineRendererController.Get();
    if (controller == nullptr) {
        return;
    }
    if (PositionCount() < _lineMoverArgs.MaxPositionCount) {
        controller->AddPosition(position);
    } else {
        // The controller zeroes this count at the start of its own AddPosition, which is skipped
        // here, so without the reset it would still report the points of an earlier call.
        controller->ResetLastAddedPositionCount();
    }
}

void LineMover::InsertPosition(int index, const Vector3& position)
{
    std::vector<Vector3> positions = GetLinePositions();
    if (index < 0 || index > static_cast<int>(positions.size())) {
        throw engine::ProgrammingError("[LineMover.InsertPosition] index " + std::to_string(index) +
                                       " is outside the line");
    }
    positions.insert(positions.begin() + index, position);
    _lineRendererController->SetPositions(positions);
}

void LineMover::Clear()
{
    ClearLine();
    ClearState();
}

void LineMover::ClearLine()
{
    if (LineRendererController* controller = _lineRendererController.Get()) {
        controller->Clear();
    }
}

// The arrival flag is lowered only here, so it outlasts StopMove and a new StartMove; the
// position, direction and index of the last move are kept.
void LineMover::ClearState()
{
    _isArrived = false;
    _isMoving = false;
}

void LineMover::StartMove(int beginIndex)
{
    if (!HasPosition()) {
        return;
    }
    _moveStartTime = engine::Time::PhysicsTime();
    _currentDecidedLinePositions = GetLinePositions();
    _currentMovedPositionIndex = std::max(beginIndex, 0);
    _currentMovedDistanceBetweenPositions = 0.0f;
    _currentMovedRateBetweenPositions = 0.0f;
    // Both this point and the next one must exist, or Snapshot throws before _isMoving is raised.
    const Vector3& from = Snapshot(_currentMovedPositionIndex);
    _currentMovedPosition = from;
    _lastMovedPosition = from;
    _currentMovedDirection = (Snapshot(_currentMovedPositionIndex + 1) - from).Normalized();
    _gravityCoefficient = 0.0f;
    _isMoving = true;
}

void LineMover::ManualFixedUpdate()
{
    if (!HasPosition() || !_isMoving) {
        return;
    }
    const std::vector<Vector3> live = GetLinePositions();
    const int liveCount = static_cast<int>(live.size());
    if (_currentMovedPositionIndex >= liveCount - 1) {
        Arrive(live);
        return;
    }
    Advance(liveCount);
}

void LineMover::Arrive(const std::vector<Vector3>& live)
{
    _isArrived = true;
    _isMoving = false;
    _lastMovedPosition = _currentMovedPosition;
    _currentMovedPosition = live.back();
    _currentMovedDistanceBetweenPositions = 0.0f;
    _currentMovedRateBetweenPositions = 1.0f;
}

void LineMover::Advance(int liveCount)
{
    float length = SnapshotSegmentLength(_currentMovedPositionIndex);
    const Vector3 segment = Snapshot(_currentMovedPositionIndex + 1) - Snapshot(_currentMovedPositionIndex);
    float gain = 0.0f;
    const float distance = RampedDistance(gain);
    // The slope is the y of the unit segment on which the step starts, even if the step then
    // crosses into others. Without gravity the distance acts as a speed: 0.65 with a step of 0.02
    // s and a multiplier of 1 moves 0.013.
    const float step = _lineMoverArgs.GravityCoefficientEnabled
                           ? GravityStep(segment.Normalized().y, gain, distance)
                           : distance * _deltaMoveDistanceMultiplier * engine::Time::FixedStep();
    _currentDeltaMoveDistance = step;
    _currentMovedDistanceBetweenPositions += step;

    const int lastIndex = liveCount - 1;
    // One step may cross several segments. With 0.9 covered of a segment of length 1 and a step of
    // 0.3, the sum 1.2 loses 1 and leaves 0.2 in the next segment.
    while (_currentMovedDistanceBetweenPositions > length) {
        // A zero-length last segment would take nothing off for ever: the next step arrives.
        if (_currentMovedPositionIndex >= lastIndex && length == 0.0f) {
            break;
        }
        _currentMovedDistanceBetweenPositions -= length;
        ++_currentMovedPositionIndex;
        // The last point begins no segment, so measuring one there could make Snapshot throw; the
        // old length goes on being taken off instead, which can carry the index past the end.
        if (_currentMovedPositionIndex < lastIndex) {
            length = SnapshotSegmentLength(_currentMovedPositionIndex);
        }
    }
    if (_currentMovedPositionIndex >= lastIndex) {
        // The position stays where the previous step left it and the move is still on; Arrive puts
        // it on the last point in the next physics step.
        return;
    }
    _lastMovedPosition = _currentMovedPosition;
    _currentMovedRateBetweenPositions = _currentMovedDistanceBetweenPositions / length;
    const Vector3& from = Snapshot(_currentMovedPositionIndex);
    _currentMovedPosition =
        from + (Snapshot(_currentMovedPositionIndex + 1) - from) * Clamp01(_currentMovedRateBetweenPositions);
    _currentMovedDirection = (_currentMovedPosition - _lastMovedPosition).Normalized();
}

// The ramp's distance for this step; gain is the curve's value, unclamped.
float LineMover::RampedDistance(float& gain) const
{
    // With a duration of 0.5, a step 0.25 s after the start has t = 0.5; if the curve gives 0.5
    // there, the limits 0.1 and 0.65 yield 0.1 + 0.55 * 0.5 = 0.375. Past the duration, t stays at
    // 1.
    const float t = Clamp01((engine::Time::PhysicsTime() - _moveStartTime) / _speedUpDuration);
    gain = _gainDeltaMoveDistanceCurve.Evaluate(t);
    const float min = _lineMoverArgs.MinDeltaMoveDistance();
    const float max = _lineMoverArgs.MaxDeltaMoveDistance();
    return min + (max - min) * Clamp01(gain);
}

// A distance per physics step: neither the step length nor the multiplier applies.
float LineMover::GravityStep(float slope, float gain, float distance)
{
    const Args& args = _lineMoverArgs;
    // A slope of 0.2 is above a threshold of 0.1, so each such step takes 0.05 off the coefficient
    // at that rate; near-level segments shrink it towards 0, by half per step at a recovery of
    // 0.5.
    if (slope > args.RiseUpDeterminantThreshold) {
        _gravityCoefficient -= args.AccelGravityRate;
    } else if (slope < args.DropDeterminantThreshold) {
        _gravityCoefficient += args.AccelGravityRate;
    } else {
        _gravityCoefficient *= 1.0f - args.GroundRecoveryMultiplier;
    }
    // std::clamp needs its lower bound first, so RiseUpGravityCoefficient may not exceed
    // DropGravityCoefficient.
    _gravityCoefficient = std::clamp(_gravityCoefficient, args.RiseUpGravityCoefficient, args.DropGravityCoefficient);
    // With gain 1, distance 0.65 and coefficient -0.6 the sum is 0.05, which a minimum of 0.1
    // raises to 0.1, so a long climb slows the point without stopping it.
    return std::max(gain * (distance + _gravityCoefficient), args.MinDeltaMoveDistance());
}

const Vector3& LineMover::Snapshot(int index) const
{
    if (index < 0 || index >= static_cast<int>(_currentDecidedLinePositions.size())) {
        throw engine::ProgrammingError("[LineMover] point " + std::to_string(index) +
                                       " is past the line taken at the start of the move; was the line changed?");
    }
    return _currentDecidedLinePositions[static_cast<std::size_t>(index)];
}

float LineMover::SnapshotSegmentLength(int index) const
{
    return (Snapshot(index + 1) - Snapshot(index)).Magnitude();
}

void LineMover::ManualUpdate()
{
    if (LineRendererController* controller = _lineRendererController.Get()) {
        controller->ManualUpdate();
    }
}

float LineMover::CurrentMovedRate() const
{
    const int count = PositionCount();
    if (count <= 1) {
        return count == 0 ? 0.0f : 1.0f;
    }
    return static_cast<float>(_currentMovedPositionIndex / (count - 1));
}

int LineMover::PositionCount() const
{
    const LineRendererController* controller = _lineRendererController.Get();
    return controller != nullptr ? controller->PositionCount() : 0;
}

float LineMover::PositionCountRate() const
{
    // One add can resample into several points and carry the count past the limit, hence the
    // clamp: 50 of 200 gives 0.25, 203 gives 1.
    return Clamp01(static_cast<float>(PositionCount()) / static_cast<float>(_lineMoverArgs.MaxPositionCount));
}

std::vector<Vector3> LineMover::GetLinePositions() const
{
    const LineRendererController* controller = _lineRendererController.Get();
    return controller != nullptr ? controller->GetLinePositions() : std::vector<Vector3>{};
}

Vector3 LineMover::FirstPosition() const
{
    return RequirePoint(GetLinePositions()).front();
}

Vector3 LineMover::LastPosition() const
{
    return RequirePoint(GetLinePositions()).back();
}

Vector3 LineMover::StartToEndDirection() const
{
    if (!HasPosition()) {
        return Vector3::zero;
    }
    const std::vector<Vector3> positions = GetLinePositions();
    return (positions.back() - positions.front()).Normalized();
}

Vector3 LineMover::GetEndDirection(int /*count*/) const
{
    if (!HasPosition()) {
        return Vector3::zero;
    }
    const std::vector<Vector3> positions = GetLinePositions();
    return (positions[positions.size() - 1] - positions[positions.size() - 2]).Normalized();
}

bool LineMover::GetAccStartDirection(int count, Vector3& dir) const
{
    dir = Vector3::zero;
    const std::vector<Vector3> positions = GetLinePositions();
    const int size = static_cast<int>(positions.size());
    if (size < 2) {
        return false;
    }
    // The number of points is capped at 2, so a count of 5 still uses one segment, positions[1] -
    // positions[0]; a count below 2 yields zero with a true result.
    dir = MeanDirection(std::min({count, 2, size}), [&](std::size_t k) { return positions[k] - positions[k - 1]; });
    return true;
}

bool LineMover::GetAccEndDirection(int count, Vector3& dir) const
{
    dir = Vector3::zero;
    const std::vector<Vector3> positions = GetLinePositions();
    const std::size_t size = positions.size();
    if (size < 2) {
        return false;
    }
    dir = MeanDirection(std::min(count, 2),
                        [&](std::size_t k) { return positions[size - k] - positions[size - 1 - k]; });
    return true;
}

void LineMover::Fields(engine::FieldVisitor& v)
{
    v.Field("_lineRendererController", _lineRendererController);
    v.Field("_gainDeltaMoveDistanceCurve", _gainDeltaMoveDistanceCurve);
    v.Field("_speedUpDuration", _speedUpDuration);
    v.Field("_lineMoverArgs", _lineMoverArgs);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::LineMover);

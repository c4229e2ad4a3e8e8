/*
 * Builds an attack line in two parts: a Bezier curve from the fighter's move origin towards a
 * random point on the target, then a straight tail beyond the curve's end. The curve is shaped in
 * normalized screen space, while the tail is stepped in world space and projected point by point.
 * Random values are drawn in a fixed sequence (aim, control points, curve noise, tail noise), so
 * an added draw shifts those after it.
 */
#include "game/fighters/AIAttackBehaviourCurveLine.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/fighters/CharacterBase.h"
#include "game/utilities/BezierSpline/Bezier.h"

namespace Game {

namespace {

constexpr float kMinLength = 1e-5f;

engine::Vector3 ToVector3(const engine::Vector2& v) { return {v.x, v.y, 0.0f}; }

} // namespace

std::vector<engine::Vector2> AIAttackBehaviourCurveLine::GetMovePositions(const engine::Camera& camera,
                                                                          const CharacterBase& self,
                                                                          const CharacterBase* target) const
{
    if (target == nullptr) {
        return {};
    }
    const engine::Vector3 aim =
        AimPoint(*target, _aimToBetweenHeadAndSpineRandomMin, _aimToBetweenHeadAndSpineRandomMax);
    const engine::Vector3 origin = self.MoveOriginPosition();
    const engine::Vector3 toAim = aim - origin;
    // A rate of 1 ends the curve at the aim point; 1.5 carries it half the distance further.
    const engine::Vector3 last = origin + toAim * _lastPointDistanceMultiplyRate;

    const engine::Vector2 p0 = GetInputPositionFromWp(camera, origin);
    const engine::Vector2 p3 = GetInputPositionFromWp(camera, last);
    const engine::Vector2 d = p3 - p0;
    const float length = d.Magnitude();
    // Too short a line has no usable direction; zero avoids dividing by almost nothing.
    const engine::Vector2 n = length > kMinLength ? d / length : engine::Vector2::zero;
    engine::Vector2 up(n.y, -n.x);
    // Keeps positive offsets bending the curve up the screen whether the attack goes left or
    // right: direction (1, 0) gives (0, -1), flipped to (0, 1). A vertical line has y = 0 and is
    // not flipped.
    if (up.y < 0.0f) {
        up = -up;
    }
    // The share along the line is clamped to stay between its ends; the sideways share below is
    // not, and a negative one bends the curve the other way.
    const float a0 = engine::Clamp01(
        engine::Random::Range(_conrtolPoint0OffsetRateRandomMin.x, _conrtolPoint0OffsetRateRandomMax.x));
    const float b0 = engine::Random::Range(_conrtolPoint0OffsetRateRandomMin.y, _conrtolPoint0OffsetRateRandomMax.y);
    const float a1 = engine::Clamp01(
        engine::Random::Range(_conrtolPoint1OffsetRateRandomMin.x, _conrtolPoint1OffsetRateRandomMax.x));
    const float b1 = engine::Random::Range(_conrtolPoint1OffsetRateRandomMin.y, _conrtolPoint1OffsetRateRandomMax.y);
    // From (0.2, 0.5) to (0.6, 0.5) the length is 0.4, so shares of 0.25 and 0.5 put p1 at (0.3,
    // 0.7).
    const engine::Vector2 p1 = p0 + d * a0 + up * (length * b0);
    const engine::Vector2 p2 = p0 + d * a1 + up * (length * b1);

    std::vector<engine::Vector2> points;
    // Both ends are included: five points give t = 0, 0.25, 0.5, 0.75 and 1. A count of zero or
    // less adds no curve points.
    for (int i = 0; i < _pointsNum; ++i) {
        // One point gives 0 / 0, which the curve reads as its start.
        const float t = static_cast<float>(i) / static_cast<float>(_pointsNum - 1);
        const engine::Vector3 q =
            Utilities::Bezier::GetPoint(ToVector3(p0), ToVector3(p1), ToVector3(p2), ToVector3(p3), t);
        points.push_back(engine::Vector2(q.x, q.y) + Noise(_roughness));
    }

    const float aimDistance = toAim.Magnitude();
    const engine::Vector3 u = aimDistance > kMinLength ? toAim / aimDistance : engine::Vector3::zero;
    float sum = 0.0f;
    // The length is tested before a step is added, so the tail may overshoot it: step 0.5 with a
    // maximum of 1.2 gives three points, the last at 1.5. The count limit also ends the loop when
    // the step is zero.
    for (int k = 1; k <= _extendLineMaxCount && sum < _extendLineMaxLength; ++k) {
        const engine::Vector2 noise = Noise(_roughness);
        points.push_back(GetInputPositionFromWp(camera, last + u * (_extendLineStep * static_cast<float>(k)), noise));
        sum += _extendLineStep;
    }
    return points;
}

void AIAttackBehaviourCurveLine::Fields(engine::FieldVisitor& v)
{
    v.Field("_pointsNum", _pointsNum);
    v.Field("_extendLineMaxLength", _extendLineMaxLength);
    v.Field("_extendLineMaxCount", _extendLineMaxCount);
    v.Field("_extendLineStep", _extendLineStep);
    v.Field("_conrtolPoint0OffsetRateRandomMin", _conrtolPoint0OffsetRateRandomMin);
    v.Field("_conrtolPoint0OffsetRateRandomMax", _conrtolPoint0OffsetRateRandomMax);
    v.Field("_conrtolPoint1OffsetRateRandomMin", _conrtolPoint1OffsetRateRandomMin);
    v.Field("_conrtolPoint1OffsetRateRandomMax", _conrtolPoint1OffsetRateRandomMax);
    v.Field("_lastPointDistanceMultiplyRate", _lastPointDistanceMultiplyRate);
    v.Field("_roughness", _roughness);
    v.Field("_aimToBetweenHeadAndSpineRandomMin", _aimToBetweenHeadAndSpineRandomMin);
    v.Field("_aimToBetweenHeadAndSpineRandomMax", _aimToBetweenHeadAndSpineRandomMax);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::AIAttackBehaviourCurveLine);

/*
 * Turns the bones of a limb so that its end moves toward a goal. Solve blends the goal in by
 * weight and passes the blended point to Reach, which turns upper, reads the moved joint back,
 * then turns middle. The end's own rotation comes last, because the earlier turns carry it along.
 */
#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

// A unit vector across `axis`, preferring `preferred`'s direction.
Vector3 Across(const Vector3& axis, const Vector3& preferred, const Vector3& fallback)
{
    // A candidate nearly parallel to the axis projects to almost nothing and gives no direction,
    // so the next one is tried.
    for (const Vector3& candidate : {preferred, fallback, Vector3::up, Vector3::right}) {
        const Vector3 across = Vector3::ProjectOnPlane(candidate, axis);
        if (across.SqrMagnitude() > kTiny * kTiny) {
            return across.Normalized();
        }
    }
    return Vector3::forward;
}

} // namespace

void TwoBoneIK::Solve(Transform& upper, Transform& middle, Transform& end, const IKGoalState& goal,
                      const IKHintState& hint)
{
    if (goal.positionWeight > 0.0f) {
        const Vector3 target = Vector3::Lerp(end.Position(), goal.position, goal.positionWeight);
        Reach(upper, middle, end, target, hint);
    }
    if (goal.rotationWeight > 0.0f) {
        end.SetRotation(Quaternion::Slerp(end.Rotation(), goal.rotation, goal.rotationWeight));
    }
}

void TwoBoneIK::Reach(Transform& upper, Transform& middle, Transform& end, const Vector3& target,
                      const IKHintState& hint)
{
    const Vector3 root = upper.Position();
    const Vector3 joint = middle.Position();
    const float upperLength = Vector3::Distance(root, joint);
    const float lowerLength = Vector3::Distance(joint, end.Position());
    // A bone without length has no direction to turn. The limb stays put, though Solve still
    // applies the goal rotation.
    if (upperLength < kTiny || lowerLength < kTiny) {
        return;
    }
    const Vector3 toTarget = target - root;
    const float distance = toTarget.Magnitude();
    const Vector3 direction = distance > kTiny ? toTarget / distance : (joint - root) / upperLength;
    // Bones of 3 and 4 span 1 to 7, so a target at 10 gives 7 and a straight limb.
    const float reach = Clamp(distance, std::fabs(upperLength - lowerLength), upperLength + lowerLength);
    // The angle at the root between the limb's line and the upper bone, by the law of cosines.
    const float cosine =
        reach > kTiny ? Clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                  (2.0f * upperLength * reach),
                              -1.0f, 1.0f)
                      : 0.0f;
    const Vector3 pole = Vector3::Lerp(joint, hint.position, hint.positionWeight);
    const Vector3 bend = Across(direction, pole - root, joint - root);
    // With bones of 3 and 4 and a reach of 5, cosine is (9 + 25 - 16) / 30 = 0.6, so the joint
    // lands 1.8 along the line and 2.4 beside it.
    const Vector3 newJoint = root + upperLength * (cosine * direction + std::sqrt(1.0f - cosine * cosine) * bend);
    upper.SetRotation(Quaternion::FromToRotation(joint - root, newJoint - root) * upper.Rotation());
    // Read again after upper's turn, since middle must be aimed from where its joint is now.
    const Vector3 movedJoint = middle.Position();
    const Vector3 newEnd = root + reach * direction;
    middle.SetRotation(Quaternion::FromToRotation(end.Position() - movedJoint, newEnd - movedJoint) *
                       middle.Rotation());
}

} // namespace engine

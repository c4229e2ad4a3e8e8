#pragma once

#include "engine/anim/IKGoalState.h"
#include "engine/anim/IKHintState.h"

namespace engine {

class Transform;

// Analytic IK for a limb of two bones (upper arm, forearm, hand; thigh, shin, foot). The goal
// position, weighted, is reached exactly when it is in range; beyond it the limb points
// straight at it, and inside the shortest reach it folds as far as it can. The middle joint
// bends in the plane of the limb and the hint, weighted (with no hint, the plane it bends in
// now). Then the end turns toward the goal rotation by its weight.
class TwoBoneIK {
public:
    static void Solve(Transform& upper, Transform& middle, Transform& end, const IKGoalState& goal,
                      const IKHintState& hint);

private:
    static void Reach(Transform& upper, Transform& middle, Transform& end, const Vector3& target,
                      const IKHintState& hint);
};

} // namespace engine

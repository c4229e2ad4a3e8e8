/*
 * Builds a straight swipe through the target in world space and converts it point by point to
 * input positions. The aim point and the origin give a direction and a distance, the extension is
 * added to that distance, and the sum is split into equal steps. Noise is drawn anew for each
 * point, so the line wobbles instead of shifting as a whole.
 */
#include "game/fighters/AIAttackBehaviourStraightLine.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/fighters/CharacterBase.h"

namespace Game {

std::vector<engine::Vector2> AIAttackBehaviourStraightLine::GetMovePositions(const engine::Camera& camera,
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
    const float distance = toAim.Magnitude();
    // When the aim practically coincides with the origin, a zero direction avoids a division by
    // almost nothing; every point then sits at the origin, apart from its noise.
    const engine::Vector3 u = distance > 1e-5f ? toAim / distance : engine::Vector3::zero;
    // Has to come before the division by the step count.
    if (_stepNum <= 0) {
        return {};
    }
    // With a distance of 5, an extension of 5 and 10 steps, each step is 1 long: point 5 lands on
    // the aim and point 10 lies 5 beyond it.
    const engine::Vector3 step = u * ((distance + _extendLineMaxLength) / static_cast<float>(_stepNum));
    std::vector<engine::Vector2> points;
    for (int i = 1; i <= _stepNum; ++i) {
        const engine::Vector2 noise = Noise(_roughness);
        points.push_back(GetInputPositionFromWp(camera, origin + step * static_cast<float>(i), noise));
    }
    return points;
}

void AIAttackBehaviourStraightLine::Fields(engine::FieldVisitor& v)
{
    v.Field("_stepNum", _stepNum);
    v.Field("_extendLineMaxLength", _extendLineMaxLength);
    v.Field("_roughness", _roughness);
    v.Field("_aimToBetweenHeadAndSpineRandomMin", _aimToBetweenHeadAndSpineRandomMin);
    v.Field("_aimToBetweenHeadAndSpineRandomMax", _aimToBetweenHeadAndSpineRandomMax);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::AIAttackBehaviourStraightLine);

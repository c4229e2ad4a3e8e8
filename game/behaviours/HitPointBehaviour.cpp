/*
 * Counts hit points down and reports the emptying hit once.
 */
#include "game/behaviours/HitPointBehaviour.h"

namespace Game {

HitPointBehaviour::HitPointBehaviour(double initialHitPoint)
{
    if (initialHitPoint >= 0.0) {
        Initialize(initialHitPoint);
    }
}

void HitPointBehaviour::Initialize(double initialHitPoint)
{
    _initialHitPoint = initialHitPoint;
    _hitPoint = initialHitPoint;
    _isInitialized = true;
}

bool HitPointBehaviour::ApplyDamage(double damage)
{
    if (_hitPoint <= 0.0 || !_isInitialized) {
        return false;
    }
    // No clamp at zero: 3 points less 5 leaves -2 and returns true, and the next hit returns
    // false.
    _hitPoint -= damage;
    return _hitPoint <= 0.0;
}

} // namespace Game

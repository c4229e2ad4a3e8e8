#pragma once

namespace Game {

// A hit-point counter. One made with a negative value stays uninitialized (and dead) until
// Initialize.
class HitPointBehaviour {
public:
    HitPointBehaviour() = default;
    explicit HitPointBehaviour(double initialHitPoint);

    void Initialize(double initialHitPoint);
    // True only on the hit that empties the counter; an empty or uninitialized one takes none.
    bool ApplyDamage(double damage);

    double HitPoint() const { return _hitPoint; }
    bool IsDead() const { return _hitPoint <= 0.0; }

private:
    double _initialHitPoint = 0.0;
    double _hitPoint = 0.0;
    bool _isInitialized = false;
};

} // namespace Game

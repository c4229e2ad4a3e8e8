#pragma once

#include <cstdint>

#include "game/fighters/AIAttackBehaviourBase.h"

namespace Game {

// Equal steps from the enemy through a point between the target's spine and head and on
// past it; the enemy's own point is not one of them.
class AIAttackBehaviourStraightLine : public AIAttackBehaviourBase {
public:
    // Without a target there is nothing to aim at: no points.
    std::vector<engine::Vector2> GetMovePositions(const engine::Camera& camera, const CharacterBase& self,
                                                  const CharacterBase* target) const override;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::int32_t _stepNum = 10;
    float _extendLineMaxLength = 5.0f;
    engine::Vector2 _roughness{0.005f, 0.005f};
    float _aimToBetweenHeadAndSpineRandomMin = 0.25f;
    float _aimToBetweenHeadAndSpineRandomMax = 0.75f;
};

} // namespace Game

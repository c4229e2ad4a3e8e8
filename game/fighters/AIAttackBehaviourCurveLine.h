#pragma once

#include <cstdint>

#include "game/fighters/AIAttackBehaviourBase.h"

namespace Game {

// A cubic Bezier that bulges up the screen from the enemy to a point between the target's
// spine and head, then runs on past it in a straight line.
class AIAttackBehaviourCurveLine : public AIAttackBehaviourBase {
public:
    // Without a target there is nothing to aim at: no points.
    std::vector<engine::Vector2> GetMovePositions(const engine::Camera& camera, const CharacterBase& self,
                                                  const CharacterBase* target) const override;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::int32_t _pointsNum = 48;
    float _extendLineMaxLength = 5.0f;
    std::int32_t _extendLineMaxCount = 50;
    float _extendLineStep = 0.1f;
    engine::Vector2 _conrtolPoint0OffsetRateRandomMin{0.2f, 0.9f};
    engine::Vector2 _conrtolPoint0OffsetRateRandomMax{0.3f, 1.1f};
    engine::Vector2 _conrtolPoint1OffsetRateRandomMin{0.7f, 0.9f};
    engine::Vector2 _conrtolPoint1OffsetRateRandomMax{0.8f, 1.1f};
    float _lastPointDistanceMultiplyRate = 1.0f;
    engine::Vector2 _roughness{0.005f, 0.005f};
    float _aimToBetweenHeadAndSpineRandomMin = 0.25f;
    float _aimToBetweenHeadAndSpineRandomMax = 0.75f;
};

} // namespace Game

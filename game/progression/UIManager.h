#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"

namespace engine {
class RectTransform;
}

namespace Game {

class UIAnnotation;
class UIAnnotationPool;

// The game's UI hub.
class UIManager : public engine::Behaviour {
public:
    // Shows the amount on the tool bar's money display at once, without counting up.
    void SetMoneyDisplay(std::int64_t /*currentMoney*/) {}

    // A damage number at the world position.
    void ShowHitDamageAnnotation(const engine::Vector3& /*position*/, float /*damageValue*/) {}
    // Moves a fighter's level label to the canvas point of the world position.
    void SetAnnotationPosition(UIAnnotation& /*annotation*/, const engine::Vector3& /*position*/) {}
    // The pool each enemy picks its level label from; none until the UI is set up.
    UIAnnotationPool* UIParticipantLevelAnnotationPool() { return nullptr; }

    // Where the target sits in the local space of the moving rectangle's parent, through the
    // main canvas's camera (none for an overlay canvas); zero when that parent is no rectangle.
    engine::Vector2 GetLerpAnchoredPosition(const engine::RectTransform& movingRect,
                                            const engine::RectTransform& targetRect) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Canvas> _mainCanvas;
};

} // namespace Game

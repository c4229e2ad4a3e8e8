#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "game/behaviours/UI/UIControllerBase.h"

namespace Game {

// The tutorial hand: from its first BeginAnimation it glides, easing out, from one anchor to
// the other once every _animationDuration and jumps back to the start.
class UIExplanationHandController : public Utilities::UIControllerBase {
public:
    void BeginAnimation();
    void ManualUpdate() override;
    // Neither restarts nor stops the glide.
    void Show() override;
    void Hide() override;

    void Fields(engine::FieldVisitor& v) override;

private:
    float _animationDuration = 1.0f;
    engine::Ref<engine::RectTransform> _handImageAnchor;
    engine::Ref<engine::RectTransform> _fromAnchor;
    engine::Ref<engine::RectTransform> _fromPosition;
    float _startTime = -1.0f;
};

} // namespace Game

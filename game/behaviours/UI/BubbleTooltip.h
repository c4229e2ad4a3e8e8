#pragma once

#include <memory>
#include <string_view>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/utilities/Timer.h"

namespace Utilities {

// A bubble shown at a point or riding above a target: it moves along a curve, turns toward the
// main camera and is hidden when its display time on the physics clock is over. Its content
// belongs to its template; the text arguments are not used.
class BubbleTooltip : public engine::Behaviour {
public:
    // Hides the bubble.
    void Initialize();
    void StartAnimation(std::string_view text, const engine::Vector3& position);
    // Rides above the target, offsetToCameraRate of the way toward the camera; once the target
    // is gone it goes on from the target's start position.
    void StartAnimation(std::string_view text, engine::Transform& targetTransform, float offsetToCameraRate);
    // Used in target mode from the next move step.
    void SetOffsetPosition(const engine::Vector3& offset) { _offsetPosition = offset; }
    void EndAnimation();
    void StopTimer();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void FixedUpdate() override;

private:
    void StartTimer();
    void Move(float rate);

    bool _isWorldSpace = true;
    bool _useLookAtCamera = true;
    engine::AnimationCurve _fadeAnimationCurve;
    float _fadeAnimationDuration = 1.0f;
    float _fadeFromOpacity = 1.0f;
    float _fadeToOpacity = 0.0f;
    engine::AnimationCurve _moveAnimationCurve;
    float _moveAnimationDuration = 1.0f;
    engine::Vector3 _moveFromPosition;
    engine::Vector3 _moveToPosition;
    std::unique_ptr<Timer> _fadeAnimationTimer;
    std::unique_ptr<Timer> _moveAnimationTimer;
    engine::Vector3 _initialWorldPosition;
    engine::Vector3 _initialLocalPosition;
    engine::Ref<engine::Transform> _targetTransform;
    float _offsetToCameraRate = 0.0f;
    engine::Vector3 _offsetPosition;
};

} // namespace Utilities

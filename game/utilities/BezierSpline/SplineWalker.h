#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/utilities/BezierSpline/BezierSpline.h"
#include "game/utilities/BezierSpline/SplineWalkerMode.h"

namespace Utilities {

// Moves its object along a spline, one pass per `duration` seconds of scaled time: once,
// looping, or back and forth.
class SplineWalker : public engine::Behaviour {
public:
    engine::Ref<BezierSpline> spline;
    float duration = 0.0f;
    bool lookForward = false;
    SplineWalkerMode mode = SplineWalkerMode::Once;
    float progress = 0.0f;
    bool goingForward = true;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void Advance(float step);
};

} // namespace Utilities

/*
 * Each Update advances progress by the frame's share of duration, then places the object at that
 * progress and, if asked, turns it along the curve. Progress and direction are fields, so a walker
 * can start part way or going back.
 */
#include "game/utilities/BezierSpline/SplineWalker.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Utilities {

void SplineWalker::Fields(engine::FieldVisitor& v)
{
    v.Field("spline", spline);
    v.Field("duration", duration);
    v.Field("lookForward", lookForward);
    v.Field("mode", mode);
    v.Field("progress", progress);
    v.Field("goingForward", goingForward);
}

void SplineWalker::Update()
{
    Advance(engine::Time::DeltaTime() / duration);
    const engine::Vector3 position = spline->GetPoint(progress);
    engine::Transform* transform = GetTransform();
    transform->SetLocalPosition(position);
    if (lookForward) {
        transform->LookAt(position + spline->GetDirection(progress));
    }
}

// The mode matters only when a forward step passes 1; a backward walk turns at 0 whatever the
// mode.
void SplineWalker::Advance(float step)
{
    if (!goingForward) {
        progress -= step;
        if (progress < 0.0f) {
            // The overshoot is reflected: 0.02 less a step of 0.05 becomes 0.03, going forward.
            progress = -progress;
            goingForward = true;
        }
        return;
    }
    progress += step;
    if (progress <= 1.0f) {
        return;
    }
    switch (mode) {
    case SplineWalkerMode::Once:
        progress = 1.0f;
        break;
    case SplineWalkerMode::Loop:
        progress -= 1.0f;
        break;
    case SplineWalkerMode::PingPong:
        // Progress 1.03 becomes 0.97 here, while Loop would carry on at 0.03.
        progress = 2.0f - progress;
        goingForward = false;
        break;
    }
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::SplineWalker);

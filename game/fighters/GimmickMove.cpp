/*
 * Moves a gimmick along a line by computing its position from the total elapsed time, so step
 * errors do not pile up in the position. Initialize records the start and resets the clock; each
 * physics step then turns time into travel and Offset folds travel into the allowed distance.
 */
#include "game/fighters/GimmickMove.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"

namespace {

constexpr float kMinimumDistance = 0.0001f;
constexpr float kZeroDirection = 0.00001f;
constexpr float kSameSquaredDistance = 9.9999994e-11f;

// Rounding down keeps the result from 0 up to length for negative t too, as with a negative speed:
// Repeat(-1, 10) is 9.
float Repeat(float t, float length) { return t - length * std::floor(t / length); }

} // namespace

void GimmickMove::Initialize(const std::shared_ptr<Game::ReinforcementDataScriptableObject>& reinforcement)
{
    GimmickBase::Initialize(reinforcement);
    _elapsedTime = 0.0f;
    // Replaces any authored startPosition with the place where the gimmick stands now.
    startPosition = GetTransform()->Position();
}

// With distance 5 and travel 7, ping-pong gives 5 - |7 - 5| = 3, on the way back, while the loop
// gives 2.
float GimmickMove::Offset(float t) const
{
    const float d = moveDistance;
    if (pingPong) {
        return d - std::abs(engine::Clamp(Repeat(t, 2.0f * d), 0.0f, 2.0f * d) - d);
    }
    return engine::Clamp(Repeat(t, d), 0.0f, d);
}

int GimmickMove::Cycle(float t) const { return static_cast<int>(std::floor(t / moveDistance)); }

void GimmickMove::ManualFixedUpdate()
{
    GimmickBase::ManualFixedUpdate();
    // The distance test also keeps Repeat and Cycle from dividing by zero.
    if (!_isInitialized || _isBroken || moveDistance < kMinimumDistance) {
        return;
    }
    const float previousTravel = _elapsedTime * moveSpeed;
    _elapsedTime += engine::Time::FixedStep();
    const float travel = _elapsedTime * moveSpeed;
    engine::Transform* transform = GetTransform();
    // The loop jumps back to its start when it wraps, and only then.
    if (!pingPong && Cycle(travel) != Cycle(previousTravel)) {
        transform->SetPosition(startPosition);
        return;
    }
    const engine::Vector3 direction =
        moveDirection.Magnitude() <= kZeroDirection ? engine::Vector3::zero : moveDirection.Normalized();
    const engine::Vector3 target = startPosition + Offset(travel) * direction;
    // A target within about 0.00001 units of the start is not applied, which also covers a zero
    // direction: the gimmick stays where it is.
    if (std::isnan(target.x) || std::isnan(target.y) || std::isnan(target.z) ||
        (target - startPosition).SqrMagnitude() < kSameSquaredDistance) {
        return;
    }
    transform->SetPosition(target);
}

void GimmickMove::Fields(engine::FieldVisitor& v)
{
    GimmickBase::Fields(v);
    v.Field("moveDirection", moveDirection);
    v.Field("moveDistance", moveDistance);
    v.Field("moveSpeed", moveSpeed);
    v.Field("pingPong", pingPong);
    v.Field("startPosition", startPosition);
    v.Field("movingForward", movingForward);
}

PENMARROW_REGISTER_COMPONENT(GimmickMove);

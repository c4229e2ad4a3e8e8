/*
 * Places a source point on a sphere from a two-axis input and lets a goal transform chase it.
 * Awake sets up the chaser and stores the authored angles, and Initialize then picks those or a
 * caller's record. Each fixed step moves the controller to its anchor, places the source, advances
 * the chaser and copies its value to the goal. Source and goal are both handled in local space, so
 * they need matching parents to coincide.
 */
#include "game/fighters/IKTargetController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

namespace {

constexpr float kCreationChaseMultiplier = 0.005f;
constexpr float kMinAimDistance = 1e-5f;

// Maps -1 to from and 1 to to, linearly. With from 180 and to 0, an input of 0 gives t = 0.5 and
// an angle of 90; inputs beyond the range stop at the ends.
float AngleAlong(float axisValue, float from, float to)
{
    const float t = (engine::Clamp(axisValue, -1.0f, 1.0f) + 1.0f) / 2.0f;
    return from + t * (to - from);
}

} // namespace

void IKTargetController::Awake()
{
    // The goal chases the source in local space, so it starts where the source is locally.
    _positionChaser = Utilities::TargetValueChaserV3(engine::Vector3(), kCreationChaseMultiplier);
    if (engine::Transform* source = _chaseSource.Get()) {
        // Starting the chaser at the source keeps the goal from sweeping in from the origin on the
        // first steps.
        _positionChaser.Sync(source->LocalPosition());
    }
    // Must be captured before Initialize can overwrite the live angles, since a later call without
    // parameters restores this copy.
    _defaultAngleSettings = AngleSettings();
}

void IKTargetController::Initialize(const IKTargetParameters* parameters)
{
    ApplyAngleSettings(parameters != nullptr ? *parameters : _defaultAngleSettings);
}

IKTargetParameters IKTargetController::AngleSettings() const
{
    IKTargetParameters settings;
    settings.UsePitchRotation = _usePitchRotation;
    settings.FromPitchAngle = _fromPitchAngle;
    settings.ToPitchAngle = _toPitchAngle;
    settings.UseYawRotation = _useYawRotation;
    settings.FromYawAngle = _fromYawAngle;
    settings.ToYawAngle = _toYawAngle;
    return settings;
}

void IKTargetController::ApplyAngleSettings(const IKTargetParameters& parameters)
{
    _usePitchRotation = parameters.UsePitchRotation;
    _fromPitchAngle = parameters.FromPitchAngle;
    _toPitchAngle = parameters.ToPitchAngle;
    _useYawRotation = parameters.UseYawRotation;
    _fromYawAngle = parameters.FromYawAngle;
    _toYawAngle = parameters.ToYawAngle;
}

// The turn about right acts on the forward arm first, then the turn about up. With the default
// angles and arm range, axis (0, 0) gives turns of 90 about up and 0 about right, so the point
// lies at (5, 0, 0). A disabled angle adds no turn.
engine::Vector3 IKTargetController::CalcSourceLocalPosition(const engine::Vector3& axis) const
{
    engine::Quaternion pitch = engine::Quaternion::identity;
    if (_usePitchRotation) {
        pitch = engine::Quaternion::AngleAxis(AngleAlong(axis.x, _fromPitchAngle, _toPitchAngle), engine::Vector3::up);
    }
    engine::Quaternion yaw = engine::Quaternion::identity;
    if (_useYawRotation) {
        yaw = engine::Quaternion::AngleAxis(AngleAlong(axis.y, _fromYawAngle, _toYawAngle), engine::Vector3::right);
    }
    return (pitch * yaw) * engine::Vector3(0.0f, 0.0f, _armRange);
}

// Feeds the x and y of the unit direction in as axis values; z is not used. While
// _autoMoveAxisEnabled is on, the next fixed step replaces this position with the one for
// _sourceAxis.
void IKTargetController::PointToTarget(const engine::Vector3& target, const engine::Vector3& from)
{
    const engine::Vector3 delta = target - from;
    const float length = delta.Magnitude();
    // Points that almost coincide would mean dividing by nearly zero, so they count as a zero
    // axis, the middle of both angle ranges.
    const engine::Vector3 direction = length < kMinAimDistance ? engine::Vector3() : delta / length;
    if (engine::Transform* source = _chaseSource.Get()) {
        source->SetLocalPosition(CalcSourceLocalPosition(direction));
    }
}

void IKTargetController::ManualFixedUpdate()
{
    if (engine::Transform* anchor = _originAnchor.Get()) {
        GetTransform()->SetPosition(anchor->Position());
    }
    engine::Transform* source = _chaseSource.Get();
    if (source == nullptr) {
        return;
    }
    if (_autoMoveAxisEnabled) {
        source->SetLocalPosition(CalcSourceLocalPosition(_sourceAxis));
    }
    _positionChaser.SetTargetValue(source->LocalPosition());
    // Passed on every step, so this field replaces the multiplier given at creation and a changed
    // value takes effect at once.
    _positionChaser.SetDeltaMultiplier(_chaseMultiplier);
    _positionChaser.ManualFixedUpdate();
    // Only the write to the goal is optional. The chaser keeps following the source, so switching
    // this back on resumes from the current chase position, not an old one.
    if (_autoMoveChaseSourceEnabled) {
        if (engine::Transform* goal = _chaseTarget.Get()) {
            goal->SetLocalPosition(_positionChaser.GetCurrentValue());
        }
    }
}

void IKTargetController::Fields(engine::FieldVisitor& v)
{
    v.Field("_ikGoal", _ikGoal);
    v.Field("_originAnchor", _originAnchor);
    v.Field("_chaseSource", _chaseSource);
    v.Field("_chaseTarget", _chaseTarget);
    v.Field("_armRange", _armRange);
    v.Field("_autoMoveAxisEnabled", _autoMoveAxisEnabled);
    v.Field("_autoMoveChaseSourceEnabled", _autoMoveChaseSourceEnabled);
    v.Field("_usePitchRotation", _usePitchRotation);
    v.Field("_fromPitchAngle", _fromPitchAngle);
    v.Field("_toPitchAngle", _toPitchAngle);
    v.Field("_useYawRotation", _useYawRotation);
    v.Field("_fromYawAngle", _fromYawAngle);
    v.Field("_toYawAngle", _toYawAngle);
    v.Field("_chaseMultiplier", _chaseMultiplier);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::IKTargetController);

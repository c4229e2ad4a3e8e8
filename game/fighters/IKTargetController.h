#pragma once

#include <optional>

#include "engine/anim/AvatarIKGoal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/fighters/IKTargetParameters.h"
#include "game/utilities/TargetValueChaserV3.h"

namespace engine {
class Transform;
}

namespace Game {

// Moves one limb's IK goal: a source point sits on a sphere of `_armRange` around the
// controller's object, at two angles taken from an input axis in [-1, 1], and the goal
// follows the source smoothly, one chase step per physics step.
class IKTargetController : public engine::Behaviour {
public:
    // The record's angle settings, or (none) the template's captured at creation.
    void Initialize(const IKTargetParameters* parameters = nullptr);
    void Move(const engine::Vector3& axis) { _sourceAxis = axis; }
    void SetAutoMoveAxisEnabled(bool enabled) { _autoMoveAxisEnabled = enabled; }
    // Aims the source from `from` toward `target`.
    void PointToTarget(const engine::Vector3& target, const engine::Vector3& from);
    void ManualFixedUpdate();

    // The source's local position for an axis; x picks the turn about up, y about right.
    engine::Vector3 CalcSourceLocalPosition(const engine::Vector3& axis) const;

    engine::AvatarIKGoal IKGoal() const { return _ikGoal; }
    engine::Transform* ChaseTarget() const { return _chaseTarget.Get(); }
    engine::Transform* ChaseSource() const { return _chaseSource.Get(); }
    const engine::Vector3& SourceAxis() const { return _sourceAxis; }
    void SetSourceAxis(const engine::Vector3& axis) { _sourceAxis = axis; }
    bool AutoMoveAxisEnabled() const { return _autoMoveAxisEnabled; }
    IKTargetParameters AngleSettings() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void ApplyAngleSettings(const IKTargetParameters& parameters);

    engine::AvatarIKGoal _ikGoal = engine::AvatarIKGoal::LeftFoot;
    engine::Ref<engine::Transform> _originAnchor;
    engine::Ref<engine::Transform> _chaseSource;
    engine::Ref<engine::Transform> _chaseTarget;
    float _armRange = 5.0f;
    bool _autoMoveAxisEnabled = true;
    bool _autoMoveChaseSourceEnabled = true;
    bool _usePitchRotation = true;
    float _fromPitchAngle = 180.0f;
    float _toPitchAngle = 0.0f;
    bool _useYawRotation = true;
    float _fromYawAngle = 90.0f;
    float _toYawAngle = -90.0f;
    float _chaseMultiplier = 0.0f;
    Utilities::TargetValueChaserV3 _positionChaser;
    engine::Vector3 _sourceAxis;
    IKTargetParameters _defaultAngleSettings;
};

} // namespace Game

/*
 * Turns one physical bone toward its animated twin by feeding the twin's local rotation to a
 * configurable joint as a drive target. Awake records the bone's starting rotation and anchors,
 * AssignAttributes then sets the joint, the body and the full-strength springs, and
 * ManualFixedUpdate uses all of these on each step. Shock is the shared state between hits and
 * steps: it scales the springs down exponentially and shrinks as steps pass. Breaking is one-way:
 * it marks the bone, tells listeners, removes the joint and may spread to the joints below, after
 * which the update methods find no joint and return.
 */
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace ActiveRagdoll {

namespace {

// Reads each drive, changes its spring and writes it back, because the getter's result is held in
// a local copy. The drive's other settings are kept that way.
void SetDriveSpring(engine::ConfigurableJoint& joint, float angularX, float angularYZ)
{
    engine::JointDrive xDrive = joint.AngularXDrive();
    xDrive.positionSpring = angularX;
    joint.SetAngularXDrive(xDrive);
    engine::JointDrive yzDrive = joint.AngularYZDrive();
    yzDrive.positionSpring = angularYZ;
    joint.SetAngularYZDrive(yzDrive);
}

} // namespace

void ActiveRagdollJoint::Awake()
{
    // Target rotations are measured from this pose, so it has to be taken before physics turns the
    // bone.
    _initialLocalRotation = GetTransform()->LocalRotation();
    LookUpComponents();
    if (engine::ConfigurableJoint* joint = _configurableJoint.Get()) {
        // Both anchors are kept for ManualUpdate, which writes them back once.
        _initialConnectedAnchor = joint->ConnectedAnchor();
        _initialAnchor = joint->Anchor();
        joint->SetAutoConfigureConnectedAnchor(false);
    }
}

void ActiveRagdollJoint::LookUpComponents()
{
    // Fills only the references that are not alive, so parts already assigned through Fields stay
    // as they are.
    if (!_rigidbody.IsAlive()) {
        _rigidbody = GetComponent<engine::Rigidbody>();
    }
    // A broken bone must not pick up a joint again, or the update methods would start to drive it.
    if (!_configurableJoint.IsAlive() && !_isBroken) {
        _configurableJoint = GetComponent<engine::ConfigurableJoint>();
    }
    if (!_collider.IsAlive()) {
        _collider = GetComponent<engine::Collider>();
    }
    if (!_destructibleVoxelBone.IsAlive()) {
        _destructibleVoxelBone = GetComponent<Game::DestructibleVoxelBone>();
    }
}

void ActiveRagdollJoint::Setup(engine::Transform* targetTransform)
{
    // Unlike LookUpComponents, this replaces the references even when they are alive.
    _rigidbody = GetComponent<engine::Rigidbody>();
    _configurableJoint = GetComponent<engine::ConfigurableJoint>();
    _collider = GetComponent<engine::Collider>();
    _destructibleVoxelBone = GetComponent<Game::DestructibleVoxelBone>();
    // A null target keeps the current one, so Setup can be called just to refresh the components.
    if (targetTransform != nullptr) {
        _targetTransform = targetTransform;
    }
}

engine::Vector3 ActiveRagdollJoint::WorldPosition() const
{
    // Prefers the body's position, which is the one physics works with, and falls back on the
    // transform when there is no body.
    const engine::Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->Position() : GetTransform()->Position();
}

ActiveRagdollController* ActiveRagdollJoint::OwnerActiveRagdollController() const
{
    return _ownerActiveRagdollController.Get();
}

void ActiveRagdollJoint::SetOwnerController(ActiveRagdollController* controller)
{
    _ownerActiveRagdollController = controller;
}

void ActiveRagdollJoint::AssignAttributes(const ActiveRagdollJointAttributes& attributes, bool isRoot)
{
    // The weight is taken even if the joint or body is missing; in that case everything below,
    // shock data included, keeps its earlier values.
    _jointWeight = attributes.JointWeight;
    engine::ConfigurableJoint* joint = _configurableJoint.Get();
    engine::Rigidbody* body = _rigidbody.Get();
    if (joint == nullptr || body == nullptr) {
        return;
    }
    // The root has to travel through the world, so its linear axes are free. The other bones are
    // locked to their connected body and can only turn. This does not set _isRootJoint, which has
    // its own setter.
    const engine::ConfigurableJointMotion linear =
        isRoot ? engine::ConfigurableJointMotion::Free : engine::ConfigurableJointMotion::Locked;
    joint->SetXMotion(linear);
    joint->SetYMotion(linear);
    joint->SetZMotion(linear);
    // Rotation is left free on every axis, so the drive springs alone pull the bone into its pose.
    joint->SetAngularXMotion(engine::ConfigurableJointMotion::Free);
    joint->SetAngularYMotion(engine::ConfigurableJointMotion::Free);
    joint->SetAngularZMotion(engine::ConfigurableJointMotion::Free);
    SetDriveSpring(*joint, attributes.AngularXDrivePositionSpring, attributes.AngularYZDrivePositionSpring);

    body->SetMass(attributes.RigidbodyMass);
    body->SetDrag(attributes.RigidbodyDrag);
    body->SetAngularDrag(attributes.RigidbodyAngularDrag);
    joint->SetBreakForce(attributes.BreakForce);
    joint->SetBreakTorque(attributes.BreakTorque);

    engine::SoftJointLimitSpring limitSpring;
    limitSpring.spring = attributes.LinearLimitSpringSpring;
    limitSpring.damper = attributes.LinearLimitSpringDampler;
    joint->SetLinearLimitSpring(limitSpring);
    engine::SoftJointLimit limit;
    limit.limit = attributes.LinearLimitLimit;
    limit.bounciness = attributes.LinearLimitBounciness;
    limit.contactDistance = attributes.LinearLimitContactDistance;
    joint->SetLinearLimit(limit);

    // Read back after the springs were set, so these are the full-strength values.
    // ManualFixedUpdate scales from them on each step and not from the joint's current springs,
    // which would otherwise weaken further every time.
    _defaultAngularXDrivePositionSpring = joint->AngularXDrive().positionSpring;
    _defaultAngularYZDrivePositionSpring = joint->AngularYZDrive().positionSpring;
    SetShockData(attributes.ShockData);
}

void ActiveRagdollJoint::SetShockData(const ActiveRagdollJointShockData& shockData)
{
    _defaultShock = shockData.DefaultShock;
    _shockFactor = shockData.ShockFactor;
    _recoverySpeed = shockData.RecoverySpeed;
}

void ActiveRagdollJoint::ManualUpdate()
{
    engine::ConfigurableJoint* joint = _configurableJoint.Get();
    // The flag is set only after a joint was found, so the restore waits until there is one.
    if (_isInitializedConfigurableJointAnchors || joint == nullptr) {
        return;
    }
    joint->SetConnectedAnchor(_initialConnectedAnchor);
    joint->SetAnchor(_initialAnchor);
    _isInitializedConfigurableJointAnchors = true;
}

void ActiveRagdollJoint::ManualFixedUpdate()
{
    engine::ConfigurableJoint* joint = _configurableJoint.Get();
    // A disabled bone also stops recovering: its shock and springs stay as the last step left
    // them.
    if (!_enabledUpdate || joint == nullptr) {
        return;
    }
    // Without a live target the joint keeps its last target rotation, while the shock below still
    // recovers.
    if (const engine::Transform* target = _targetTransform.Get()) {
        SetTargetRotationLocal(*joint, target->LocalRotation(), _initialLocalRotation);
    }
    // Uses the shock before this step's decay. With a factor of 2 and a shock of 1 it is exp(-2),
    // about 0.135, so a spring of 800 drops to about 108. With a recovery speed of 5 and a step of
    // 0.02 the shock then becomes 0.9, and the next step gives about 132.
    const float springFactor = std::exp(-_shockFactor * _shock);
    // A long step must not turn the shock negative (springs above full strength).
    _shock *= std::max(0.0f, 1.0f - _recoverySpeed * engine::Time::FixedStep());
    ApplyShockToDrives(springFactor);
}

void ActiveRagdollJoint::ApplyShockToDrives(float springFactor)
{
    // The joint is used without a null test, so callers must have checked it, as ManualFixedUpdate
    // does.
    SetDriveSpring(*_configurableJoint.Get(), _defaultAngularXDrivePositionSpring * springFactor,
                   _defaultAngularYZDrivePositionSpring * springFactor);
}

void ActiveRagdollJoint::SetTargetRotationLocal(engine::ConfigurableJoint& joint,
                                                const engine::Quaternion& targetLocalRotation,
                                                const engine::Quaternion& initialLocalRotation)
{
    // The formula below works on local rotations; for a joint set up in world space the target is
    // left unchanged.
    if (joint.ConfiguredInWorldSpace()) {
        Utilities::LoggerProxy::LogError("needs joint local space");
        return;
    }
    // Builds the joint's own axes from its two configured ones. The second cross product makes up
    // perpendicular to both others, even if the secondary axis was not at a right angle to the
    // first.
    const engine::Vector3 right = joint.Axis();
    const engine::Vector3 forward = engine::Vector3::Cross(right, joint.SecondaryAxis()).Normalized();
    const engine::Vector3 up = engine::Vector3::Cross(forward, right).Normalized();
    const engine::Quaternion frame = engine::Quaternion::LookRotation(forward, up);
    const engine::Quaternion frameInverse = engine::Quaternion::Inverse(frame);
    // Read from the right: leave the joint frame, apply the starting rotation, undo the target
    // rotation, return to the joint frame. The target is inverted because the drive expects the
    // rotation in that opposite sense. If target and start are equal the product is the identity,
    // so the bone is held in its starting pose.
    joint.SetTargetRotation(frameInverse * engine::Quaternion::Inverse(targetLocalRotation) * initialLocalRotation *
                            frame);
}

void ActiveRagdollJoint::SetTargetRotation(const engine::Quaternion& rotation)
{
    // Lasts only while the bone has no live target or its update is off; otherwise the next
    // ManualFixedUpdate overwrites it.
    if (engine::ConfigurableJoint* joint = _configurableJoint.Get()) {
        joint->SetTargetRotation(rotation);
    }
}

void ActiveRagdollJoint::Break(bool withChildren)
{
    if (_isBroken) {
        return;
    }
    // Set before the event and the loop, so a listener or a nested call that breaks this joint
    // again returns at once and OnBroken is raised once.
    _isBroken = true;
    OnBroken.Raise(this);
    if (engine::ConfigurableJoint* joint = _configurableJoint.Get()) {
        // At once: a break inside a physics step must not leave the joint acting in the
        // frame's later steps.
        engine::DestroyImmediate(joint);
    }
    _configurableJoint = nullptr;
    // Either the caller or the bone's own flag can spread the break.
    if (!withChildren && !_breakChildJointsEnabled) {
        return;
    }
    for (ActiveRagdollJoint* joint : GetComponentsInChildren<ActiveRagdollJoint>(true)) {
        // Passing false leaves further spreading to each child's own flag. Joints reached twice
        // are stopped by the _isBroken test.
        joint->Break(false);
    }
}

void ActiveRagdollJoint::OnJointBreak(float breakForce)
{
    Utilities::LoggerProxy::Log("[ActiveRagdollJoint.OnJointBreak] joint name: " + GetGameObject()->Name() +
                                ", break force: " + std::to_string(breakForce));
    // Dropped first, so Break finds no joint and does not destroy one that physics is already
    // breaking.
    _configurableJoint = nullptr;
    Break(true);
    OnBreakJointForced.Raise(this, breakForce);
}

void ActiveRagdollJoint::DecreaseVelocity(float factor)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // The factor is the share that is kept: 0.25 leaves a quarter of the speed, 1 changes
        // nothing and 0 stops the body.
        body->SetVelocity(body->Velocity() * factor);
        body->SetAngularVelocity(body->AngularVelocity() * factor);
    }
}

void ActiveRagdollJoint::AddForce(const engine::Vector3& force, engine::ForceMode mode)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->AddForce(force, mode);
    }
}

void ActiveRagdollJoint::AddExplosionForce(float power, const engine::Vector3& origin, float radius,
                                           float upwardsModifier, engine::ForceMode mode)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->AddExplosionForce(power, origin, radius, upwardsModifier, mode);
    }
}

bool ActiveRagdollJoint::TryPickNearestVoxelParts(const engine::Vector3& point,
                                                  Game::DestructibleVoxelParts*& parts) const
{
    // Cleared first, so the caller gets null and not an old pointer when the result is false.
    parts = nullptr;
    const Game::DestructibleVoxelBone* bone = _destructibleVoxelBone.Get();
    if (bone == nullptr) {
        return false;
    }
    parts = bone->PickAliveNearestParts(point);
    return parts != nullptr;
}

void ActiveRagdollJoint::ApplyDamage(const Game::DamageData& damageData)
{
    if (Game::DestructibleVoxelBone* bone = _destructibleVoxelBone.Get()) {
        bone->ApplyDamage(damageData);
    }
}

void ActiveRagdollJoint::ApplyDamage(float damage)
{
    if (Game::DestructibleVoxelBone* bone = _destructibleVoxelBone.Get()) {
        bone->ApplyDamage(damage);
    }
}

engine::Vector3 ActiveRagdollJoint::PickColliderPointOnBounds() const
{
    const engine::Collider* collider = _collider.Get();
    const engine::Vector3 position = GetTransform()->Position();
    // Takes the point of the bounds nearest to the bone's position, or that position itself
    // without a collider. The random direction of length 5 added below makes repeated calls
    // scatter around it.
    const engine::Vector3 onBounds = collider != nullptr ? collider->GetBounds().ClosestPoint(position) : position;
    return onBounds + engine::Random::OnUnitSphere() * 5.0f;
}

bool ActiveRagdollJoint::TryGetComponent(const engine::GameObject* object, ActiveRagdollJoint*& joint)
{
    // A null object is allowed and counts as having no joint.
    joint = object != nullptr ? object->GetComponent<ActiveRagdollJoint>() : nullptr;
    return joint != nullptr;
}

// Shock, default springs, starting pose and the broken flag are not listed, since they are filled
// in while the game runs.
void ActiveRagdollJoint::Fields(engine::FieldVisitor& v)
{
    v.Field("_configurableJoint", _configurableJoint);
    v.Field("_targetTransform", _targetTransform);
    v.Field("_enabledUpdate", _enabledUpdate);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_collider", _collider);
    v.Field("_jointWeight", _jointWeight);
    v.Field("_destructibleVoxelBone", _destructibleVoxelBone);
    v.Field("_isRootJoint", _isRootJoint);
    v.Field("_breakChildJointsEnabled", _breakChildJointsEnabled);
}

} // namespace ActiveRagdoll

PENMARROW_REGISTER_COMPONENT(ActiveRagdoll::ActiveRagdollJoint);

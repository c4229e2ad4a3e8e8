/*
 * Gathers the joints of a ragdoll, hands them their attributes and steps them, and gives their
 * events a single place to be heard. Initialize has to run first: it fills the joint lists that
 * the other methods walk and subscribes to the joints and the spine relay. From then on the update
 * methods drive the joints, while a joint's break event comes back through OnJointBroken, which
 * trims the lower-body list and raises the controller's own event. Joints are held as Refs and
 * checked on each use, because they can disappear before the controller does.
 */
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"

namespace ActiveRagdoll {

void ActiveRagdollController::Initialize()
{
    if (engine::Collider* spine = _spineCollider.Get()) {
        _spineCollisionEventHandlersBroadcast
            = spine->GetGameObject()->AddComponent<Game::CollisionEventHandlersBroadcast>();
        // OnDestroy removes this subscription again.
        _spineCollisionEventHandlersBroadcast->OnTriggerEnterHandler.Subscribe(
            this, &ActiveRagdollController::OnSpineTrigger);
    }
    CollectJoints();
    CollectLowerBodyJoints();
    // Left and right append to the same list, which is why CollectLimb does not clear it.
    CollectLimb(engine::HumanBodyBones::LeftHand, _handActiveRagdollJoints, _handCollisionEventHandlersBroadcasts);
    CollectLimb(engine::HumanBodyBones::RightHand, _handActiveRagdollJoints, _handCollisionEventHandlersBroadcasts);
    CollectLimb(engine::HumanBodyBones::LeftFoot, _footActiveRagdollJoints, _footCollisionEventHandlersBroadcasts);
    CollectLimb(engine::HumanBodyBones::RightFoot, _footActiveRagdollJoints, _footCollisionEventHandlersBroadcasts);
    // Counted once, before breaks shrink the list, as the fixed divisor of
    // AliveLowerBodyActiveRagdollJointsRate.
    _initialLowerBodyActiveRagdollJointsNum = static_cast<std::int32_t>(_lowerBodyActiveRagdollJoints.size());
    if (ActiveRagdollJoint* root = _rootActiveRagdollJoint.Get()) {
        root->SetIsRootJoint(true);
    }
    // Comes after CollectJoints because it walks the list filled there.
    Setup();
}

void ActiveRagdollController::CollectJoints()
{
    _activeRagdollJoints.clear();
    const engine::Transform* rootBone = _rootBone.Get();
    // The list has already been cleared, so without a root bone the loops over it simply do
    // nothing.
    if (rootBone == nullptr) {
        Utilities::LoggerProxy::LogError("[ActiveRagdollController.Initialize] no root bone");
        return;
    }
    for (ActiveRagdollJoint* joint : rootBone->GetGameObject()->GetComponentsInChildren<ActiveRagdollJoint>(true)) {
        joint->OnBreakJointForced.Subscribe(this, &ActiveRagdollController::OnJointBreakForced);
        joint->OnBroken.Subscribe(this, &ActiveRagdollController::OnJointBroken);
        joint->GetGameObject()->SetTag(_jointTagName);
        joint->GetGameObject()->SetLayer(_jointLayer);
        joint->SetOwnerController(this);
        _activeRagdollJoints.emplace_back(joint);
    }
}

// Bones without a transform or a joint are skipped, so the list holds what the rig really has. If
// six bones are configured and four carry joints, the initial count becomes 4.
void ActiveRagdollController::CollectLowerBodyJoints()
{
    _lowerBodyActiveRagdollJoints.clear();
    for (engine::HumanBodyBones bone : _lowerBodyBones) {
        ActiveRagdollJoint* joint = nullptr;
        if (TryGetJointByHumanoidBone(bone, joint)) {
            _lowerBodyActiveRagdollJoints.emplace_back(joint);
        }
    }
}

// Looks for the joint and the rigidbody independently. A bone may add to one list and not the
// other, so equal indices in joints and relays need not mean the same limb.
void ActiveRagdollController::CollectLimb(engine::HumanBodyBones bone,
    std::vector<engine::Ref<ActiveRagdollJoint>>& joints,
    std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>>& relays)
{
    const engine::Transform* transform = FindBoneTransform(bone);
    if (transform == nullptr) {
        return;
    }
    engine::GameObject* object = transform->GetGameObject();
    if (auto* joint = object->GetComponent<ActiveRagdollJoint>()) {
        joints.emplace_back(joint);
    }
    if (object->GetComponent<engine::Rigidbody>() != nullptr) {
        relays.emplace_back(object->AddComponent<Game::CollisionEventHandlersBroadcast>());
    }
}

// Hands the root attributes to the joint on the root bone and the children's attributes to the
// rest. It can be run repeatedly, as ManualFixedUpdate does when the flag is set.
void ActiveRagdollController::Setup()
{
    const engine::Transform* rootBone = _rootBone.Get();
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        ActiveRagdollJoint* joint = each.Get();
        if (joint == nullptr) {
            continue;
        }
        // The root is recognised by its object's name, not by comparison with
        // _rootActiveRagdollJoint.
        const bool isRoot = rootBone != nullptr && joint->GetGameObject()->Name() == rootBone->GetGameObject()->Name();
        joint->AssignAttributes(
            isRoot ? _rootActiveRagdollJointAttributes : _childrenActiveRagdollJointsAttributes, isRoot);
    }
}

void ActiveRagdollController::ManualUpdate()
{
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        if (ActiveRagdollJoint* joint = each.Get()) {
            joint->ManualUpdate();
        }
    }
}

void ActiveRagdollController::ManualFixedUpdate()
{
    // Done before the joints step, so that attributes changed since the last step are handed over
    // first.
    if (_enabledFixedUpdateSetup) {
        Setup();
    }
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        if (ActiveRagdollJoint* joint = each.Get()) {
            joint->ManualFixedUpdate();
        }
    }
}

// The shock data setters write only the stored attributes and call no joint; Setup is what passes
// them on.
void ActiveRagdollController::SetShockData(
    const ActiveRagdollJointShockData& root, const ActiveRagdollJointShockData& child)
{
    SetRootJointShockData(root);
    SetChildJointShockData(child);
}

void ActiveRagdollController::SetRootJointShockData(const ActiveRagdollJointShockData& shockData)
{
    _rootActiveRagdollJointAttributes.ShockData = shockData;
}

void ActiveRagdollController::SetChildJointShockData(const ActiveRagdollJointShockData& shockData)
{
    _childrenActiveRagdollJointsAttributes.ShockData = shockData;
}

void ActiveRagdollController::SetShock(float shock)
{
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        if (ActiveRagdollJoint* joint = each.Get()) {
            // Zero or a negative shock selects each joint's own default: 5 gives 5 to all of them,
            // while 0 may give each a different value.
            joint->SetShock(shock > 0.0f ? shock : joint->DefaultShock());
        }
    }
}

void ActiveRagdollController::SetBreakChildrenJointsEnabled(bool enabled)
{
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        ActiveRagdollJoint* joint = each.Get();
        // The root is left out, so its setting stays as it was.
        if (joint != nullptr && joint != _rootActiveRagdollJoint.Get()) {
            joint->SetBreakChildJointsEnabled(enabled);
        }
    }
}

// Breaks only the first joint whose object has this name; an unknown name does nothing and logs
// nothing.
void ActiveRagdollController::BreakJoint(const std::string& name)
{
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        ActiveRagdollJoint* joint = each.Get();
        if (joint != nullptr && joint->GetGameObject()->Name() == name) {
            joint->Break(true);
            return;
        }
    }
}

void ActiveRagdollController::BreakAllJoint()
{
    // Breaking one joint may break others (and run handlers): walk a copy.
    const std::vector<engine::Ref<ActiveRagdollJoint>> joints = _activeRagdollJoints;
    for (const engine::Ref<ActiveRagdollJoint>& each : joints) {
        // Each Ref is read when its turn comes, so a joint that an earlier break destroyed is
        // skipped.
        if (ActiveRagdollJoint* joint = each.Get()) {
            joint->Break(false);
        }
    }
}

ActiveRagdollJoint* ActiveRagdollController::PickAliveJoint() const
{
    const std::vector<ActiveRagdollJoint*> alive = FilterAliveJoints();
    if (alive.empty()) {
        Utilities::LoggerProxy::LogError("[ActiveRagdollController.PickAliveJoint] no joint left");
        return nullptr;
    }
    // With three joints alive the index must be 0, 1 or 2, so this relies on the integer Range
    // leaving out its upper bound.
    return alive[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
}

// Broken joints stay in _activeRagdollJoints, so each one is asked for its state here. The result
// holds plain pointers that do not notice a later destruction; use it at once rather than storing
// it.
std::vector<ActiveRagdollJoint*> ActiveRagdollController::FilterAliveJoints() const
{
    std::vector<ActiveRagdollJoint*> alive;
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        ActiveRagdollJoint* joint = each.Get();
        if (joint != nullptr && !joint->IsBroken()) {
            alive.push_back(joint);
        }
    }
    return alive;
}

void ActiveRagdollController::DecreaseJointsVelocity(float factor)
{
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        if (ActiveRagdollJoint* joint = each.Get()) {
            joint->DecreaseVelocity(factor);
        }
    }
}

// The shared lookup behind the limb and joint searches. Callers must expect null, which is also
// the answer when no ragdoll animator is set.
engine::Transform* ActiveRagdollController::FindBoneTransform(engine::HumanBodyBones bone) const
{
    const engine::Animator* rig = _ragdollAnimator.Get();
    return rig != nullptr ? rig->GetBoneTransform(bone) : nullptr;
}

bool ActiveRagdollController::TryGetJointByHumanoidBone(engine::HumanBodyBones bone, ActiveRagdollJoint*& joint) const
{
    // Cleared first, so a missing bone leaves the caller with null instead of an old pointer.
    joint = nullptr;
    const engine::Transform* transform = FindBoneTransform(bone);
    return transform != nullptr && ActiveRagdollJoint::TryGetComponent(transform->GetGameObject(), joint);
}

void ActiveRagdollController::SetRootRotation(const engine::Quaternion& rotation)
{
    if (ActiveRagdollJoint* root = _rootActiveRagdollJoint.Get()) {
        // Nothing else in this class switches the root's updating back on; a caller that wants it
        // again has to do so on the joint.
        root->SetEnabledUpdate(false);
        root->SetTargetRotation(rotation);
    }
}

void ActiveRagdollController::SetOwnerDestructibleVoxelRagdoll(Game::DestructibleVoxelRagdoll* ragdoll)
{
    _destructibleVoxelRagdoll = ragdoll;
}

// Compares the joints left in the lower-body list with the initial count. Starting with six and
// losing two gives 4 / 6, about 0.67.
float ActiveRagdollController::AliveLowerBodyActiveRagdollJointsRate() const
{
    // Avoids dividing by zero. A rig without lower-body joints therefore reads the same as one
    // that has lost them all.
    if (_initialLowerBodyActiveRagdollJointsNum == 0) {
        return 0.0f;
    }
    const float rate = static_cast<float>(_lowerBodyActiveRagdollJoints.size())
        / static_cast<float>(_initialLowerBodyActiveRagdollJointsNum);
    return std::clamp(rate, 0.0f, 1.0f);
}

void ActiveRagdollController::OnJointBroken(ActiveRagdollJoint* joint)
{
    auto& lowerBody = _lowerBodyActiveRagdollJoints;
    const auto found = std::find_if(lowerBody.begin(), lowerBody.end(),
        [joint](const engine::Ref<ActiveRagdollJoint>& each) { return each.Get() == joint; });
    // Joints outside the lower body are not found, and for them only the event below is raised.
    if (found != lowerBody.end()) {
        lowerBody.erase(found);
    }
    // Raised after the removal, so a handler that asks for the alive rate gets the reduced one.
    OnBrokenJoint.Raise(joint);
}

// Passes the joint's event on, so listeners can subscribe once to the controller instead of to
// each joint.
void ActiveRagdollController::OnJointBreakForced(ActiveRagdollJoint* joint, float force)
{
    OnBreakJointForced.Raise(joint, force);
}

void ActiveRagdollController::OnSpineTrigger(engine::Collider* other, engine::Collider* self)
{
    OnSpineTriggerEnter.Raise(other, self);
}

// Mirrors the subscriptions made in CollectJoints and Initialize. A joint or relay that outlives
// the controller would otherwise call into a destroyed object. Those already gone are skipped.
void ActiveRagdollController::OnDestroy()
{
    for (const engine::Ref<ActiveRagdollJoint>& each : _activeRagdollJoints) {
        if (ActiveRagdollJoint* joint = each.Get()) {
            joint->OnBreakJointForced.Unsubscribe(this, &ActiveRagdollController::OnJointBreakForced);
            joint->OnBroken.Unsubscribe(this, &ActiveRagdollController::OnJointBroken);
        }
    }
    if (Game::CollisionEventHandlersBroadcast* spine = _spineCollisionEventHandlersBroadcast.Get()) {
        spine->OnTriggerEnterHandler.Unsubscribe(this, &ActiveRagdollController::OnSpineTrigger);
    }
}

// Covers the configured references and settings. The joint lists, the relays and the initial count
// are left out, as Initialize works them out from these.
void ActiveRagdollController::Fields(engine::FieldVisitor& v)
{
    v.Field("_animator", _animator);
    v.Field("_ragdollAnimator", _ragdollAnimator);
    v.Field("_rootBone", _rootBone);
    v.Field("_spineRigidbody", _spineRigidbody);
    v.Field("_spineCollider", _spineCollider);
    v.Field("_rootActiveRagdollJoint", _rootActiveRagdollJoint);
    v.Field("_rootActiveRagdollJointAttributes", _rootActiveRagdollJointAttributes);
    v.Field("_childrenActiveRagdollJointsAttributes", _childrenActiveRagdollJointsAttributes);
    v.Field("_enabledFixedUpdateSetup", _enabledFixedUpdateSetup);
    v.Field("_jointTagName", _jointTagName);
    v.Field("_jointLayer", _jointLayer);
    v.Field("_lowerBodyBones", _lowerBodyBones);
}

} // namespace ActiveRagdoll

PENMARROW_REGISTER_COMPONENT(ActiveRagdoll::ActiveRagdollController);

/*
 * Groups the joints of one ragdoll behind a single component, so callers can tune, shock, slow or
 * break them together and listen to one set of events. Tuning comes in as two attribute records,
 * one for the root joint and one for the others, while the work on a single bone is done in
 * ActiveRagdollJoint. Hand, foot and lower-body lists sit beside the full list, and the list
 * accessors return references to these members, not copies. Two private handlers have the
 * signatures of ActiveRagdollJoint's OnBroken and OnBreakJointForced events.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJointAttributes.h"

namespace Game {
class CollisionEventHandlersBroadcast;
class DestructibleVoxelRagdoll;
}

namespace ActiveRagdoll {

// Declared, not included: the joint's header declares the controller in the same way, so neither
// header needs the other.
class ActiveRagdollJoint;

// One fighter's physical skeleton: finds the joints under the root bone, tunes them (the root
// joint moves freely, the others only turn), steps them, shocks and breaks them, and relays
// their break events.
class ActiveRagdollController : public engine::Behaviour {
public:
    engine::Event<ActiveRagdollJoint*, float> OnBreakJointForced;
    engine::Event<ActiveRagdollJoint*> OnBrokenJoint;
    engine::Event<engine::Collider*, engine::Collider*> OnSpineTriggerEnter;

    void Initialize();
    void Setup();
    // A joint's own ManualUpdate has work to do once only, when it restores its anchors; later
    // calls return at once.
    void ManualUpdate();
    // Joints decay their shock by engine::Time::FixedStep(), so stepping them more or less than
    // once per physics step changes how fast they recover.
    void ManualFixedUpdate();

    // On a joint, new shock data replaces the default shock, the factor and the recovery speed; a
    // shock already running keeps its value and goes on under the new numbers.
    void SetShockData(const ActiveRagdollJointShockData& root, const ActiveRagdollJointShockData& child);
    void SetRootJointShockData(const ActiveRagdollJointShockData& shockData);
    void SetChildJointShockData(const ActiveRagdollJointShockData& shockData);
    // A shock of 0 or less gives every joint its own default shock.
    void SetShock(float shock);
    // The root joint keeps its own flag.
    void SetBreakChildrenJointsEnabled(bool enabled);
    void BreakJoint(const std::string& name);
    void BreakAllJoint();
    // Null, logged, when every joint is broken.
    ActiveRagdollJoint* PickAliveJoint() const;
    // Returned by value, so the list is a snapshot: a joint broken while the caller loops over it
    // stays in the list, and IsBroken tells it apart.
    std::vector<ActiveRagdollJoint*> FilterAliveJoints() const;
    void DecreaseJointsVelocity(float factor);
    engine::Transform* FindBoneTransform(engine::HumanBodyBones bone) const;
    bool TryGetJointByHumanoidBone(engine::HumanBodyBones bone, ActiveRagdollJoint*& joint) const;
    // The root joint stops following its animated bone for good.
    void SetRootRotation(const engine::Quaternion& rotation);
    void SetOwnerDestructibleVoxelRagdoll(Game::DestructibleVoxelRagdoll* ragdoll);

    engine::Animator* Animator() const { return _animator.Get(); }
    engine::Rigidbody* SpineRigidbody() const { return _spineRigidbody.Get(); }
    engine::Collider* SpineCollider() const { return _spineCollider.Get(); }
    ActiveRagdollJoint* RootActiveRagdollJoint() const { return _rootActiveRagdollJoint.Get(); }
    // A reference to the member itself: do not keep it, or iterators into it, across anything that
    // refills the list.
    const std::vector<engine::Ref<ActiveRagdollJoint>>& ActiveRagdollJoints() const { return _activeRagdollJoints; }
    const std::vector<engine::Ref<ActiveRagdollJoint>>& HandActiveRagdollJoints() const
    {
        return _handActiveRagdollJoints;
    }
    const std::vector<engine::Ref<ActiveRagdollJoint>>& FootActiveRagdollJoints() const
    {
        return _footActiveRagdollJoints;
    }
    const std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>>& HandCollisionEventHandlersBroadcast() const
    {
        return _handCollisionEventHandlersBroadcasts;
    }
    const std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>>& FootCollisionEventHandlersBroadcast() const
    {
        return _footCollisionEventHandlersBroadcasts;
    }
    // Gives out the Ref and not a raw pointer as the accessors above do, so the caller can still
    // test whether the target is alive.
    const engine::Ref<Game::DestructibleVoxelRagdoll>& OwnerDestroyableVoxelRagdoll() const
    {
        return _destructibleVoxelRagdoll;
    }
    float AliveLowerBodyActiveRagdollJointsRate() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void CollectJoints();
    void CollectLowerBodyJoints();
    // Fills the two lists passed by reference; their types fit both the hand pair and the foot
    // pair of members.
    void CollectLimb(engine::HumanBodyBones bone, std::vector<engine::Ref<ActiveRagdollJoint>>& joints,
                     std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>>& relays);
    // When physics tears a joint, its OnBroken comes first, then OnBroken of the joints below it
    // that were still whole, and only then the torn joint's OnBreakJointForced.
    void OnJointBroken(ActiveRagdollJoint* joint);
    void OnJointBreakForced(ActiveRagdollJoint* joint, float force);
    // Both parameters have the same type, so swapping them compiles; the other collider comes
    // first.
    void OnSpineTrigger(engine::Collider* other, engine::Collider* self);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _ragdollAnimator;
    engine::Ref<engine::Transform> _rootBone;
    engine::Ref<engine::Rigidbody> _spineRigidbody;
    engine::Ref<engine::Collider> _spineCollider;
    engine::Ref<ActiveRagdollJoint> _rootActiveRagdollJoint;
    // The root and child records have the same type and the same defaults. What frees the root's
    // linear motion is the isRoot argument of AssignAttributes, not a value in the record.
    ActiveRagdollJointAttributes _rootActiveRagdollJointAttributes;
    ActiveRagdollJointAttributes _childrenActiveRagdollJointsAttributes;
    bool _enabledFixedUpdateSetup = false;
    std::string _jointTagName = "Untagged";
    std::int32_t _jointLayer = 0;
    std::vector<engine::Ref<ActiveRagdollJoint>> _handActiveRagdollJoints;
    std::vector<engine::Ref<ActiveRagdollJoint>> _footActiveRagdollJoints;
    std::vector<engine::Ref<ActiveRagdollJoint>> _activeRagdollJoints;
    std::vector<engine::Ref<ActiveRagdollJoint>> _lowerBodyActiveRagdollJoints;
    // Starts at 1, not 0, so a division by it is defined even before the real count is stored.
    std::int32_t _initialLowerBodyActiveRagdollJointsNum = 1;
    engine::Ref<Game::DestructibleVoxelRagdoll> _destructibleVoxelRagdoll;
    // Chest and Spine count as lower body here, next to the upper legs, lower legs and feet. The
    // feet have a joint list of their own as well.
    std::vector<engine::HumanBodyBones> _lowerBodyBones = {
        engine::HumanBodyBones::Chest,         engine::HumanBodyBones::LeftFoot,
        engine::HumanBodyBones::RightFoot,     engine::HumanBodyBones::Spine,
        engine::HumanBodyBones::LeftLowerLeg,  engine::HumanBodyBones::RightLowerLeg,
        engine::HumanBodyBones::LeftUpperLeg,  engine::HumanBodyBones::RightUpperLeg,
    };
    engine::Ref<Game::CollisionEventHandlersBroadcast> _spineCollisionEventHandlersBroadcast;
    std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>> _handCollisionEventHandlersBroadcasts;
    std::vector<engine::Ref<Game::CollisionEventHandlersBroadcast>> _footCollisionEventHandlersBroadcasts;
};

} // namespace ActiveRagdoll

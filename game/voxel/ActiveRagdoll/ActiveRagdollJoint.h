/*
 * Holds the state and the interface of a single ragdoll bone: references to its physics
 * components, the pose and springs it started from, and its current shock. A controller is
 * expected to assign attributes first and then call the two manual update methods; nothing here
 * overrides a per-frame callback. Hits come in through SetShock, the force methods and
 * ApplyDamage, and breaks go out through two events. The bone keeps working with parts missing,
 * because the methods that use a component test for it first or are called after such a test.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/DamageData.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJointAttributes.h"

namespace Game {
class DestructibleVoxelBone;
class DestructibleVoxelParts;
}

namespace ActiveRagdoll {

class ActiveRagdollController;

// One physical bone of an active ragdoll: its joint's drive turns it toward the local rotation
// of its animated twin, weakened by a shock that a hit sets and that recovers each physics step.
// It can break, alone or with the joints below it.
class ActiveRagdollJoint : public engine::Behaviour {
public:
    // Raised while the bone already counts as broken. After a direct Break call
    // ConfigurableJoint() can still return the joint inside the handler; after a break by physics
    // it returns null.
    engine::Event<ActiveRagdollJoint*> OnBroken;
    // Raised only from OnJointBreak, with the force it was given; a direct Break raises just
    // OnBroken.
    engine::Event<ActiveRagdollJoint*, float> OnBreakJointForced;

    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    engine::Collider* Collider() const { return _collider.Get(); }
    // Null once the bone is broken, so test it on each use.
    engine::ConfigurableJoint* ConfigurableJoint() const { return _configurableJoint.Get(); }
    Game::DestructibleVoxelBone* DestructibleVoxelBone() const { return _destructibleVoxelBone.Get(); }
    ActiveRagdollController* OwnerActiveRagdollController() const;
    engine::Vector3 WorldPosition() const;
    bool IsBroken() const { return _isBroken; }
    bool IsRootJoint() const { return _isRootJoint; }
    float JointWeight() const { return _jointWeight; }
    float Shock() const { return _shock; }
    bool BreakChildJointsEnabled() const { return _breakChildJointsEnabled; }
    bool EnabledUpdate() const { return _enabledUpdate; }

    // Looks the parts up on its own object again; sets the target when one is given.
    void Setup(engine::Transform* targetTransform);
    // Needs the joint and body to be found already, by Awake or Setup; otherwise only the weight
    // is stored.
    void AssignAttributes(const ActiveRagdollJointAttributes& attributes, bool isRoot);
    void ManualUpdate();
    void ManualFixedUpdate();
    void SetTargetRotation(const engine::Quaternion& rotation);
    // _isBroken is private, so an override has to call this version for the bone to count as
    // broken. OnJointBreak and breaks that spread from a parent go through the override too.
    virtual void Break(bool withChildren);

    // Replaces the running shock and does not add to it, so a weaker second hit lowers it. Pass 0
    // or more: 0 means full springs.
    void SetShock(float shock) { _shock = shock; }
    void SetShockData(const ActiveRagdollJointShockData& shockData);
    // When set, even Break(false) takes the joints below with it.
    void SetBreakChildJointsEnabled(bool enabled) { _breakChildJointsEnabled = enabled; }
    void SetEnabledUpdate(bool enabled) { _enabledUpdate = enabled; }
    void SetIsRootJoint(bool isRoot) { _isRootJoint = isRoot; }
    void SetOwnerController(ActiveRagdollController* controller);
    // Only stored for the caller to pass to SetShock; setting the shock data does not start a
    // shock.
    float DefaultShock() const { return _defaultShock; }

    void DecreaseVelocity(float factor);
    void AddForce(const engine::Vector3& force, engine::ForceMode mode);
    void AddExplosionForce(float power, const engine::Vector3& origin, float radius, float upwardsModifier,
                           engine::ForceMode mode);
    bool TryPickNearestVoxelParts(const engine::Vector3& point, Game::DestructibleVoxelParts*& parts) const;
    void ApplyDamage(const Game::DamageData& damageData);
    void ApplyDamage(float damage);
    engine::Vector3 PickColliderPointOnBounds() const;

    static bool TryGetComponent(const engine::GameObject* object, ActiveRagdollJoint*& joint);

    // The joint's target rotation for a bone turned to targetLocalRotation from
    // initialLocalRotation, in the joint's own frame.
    static void SetTargetRotationLocal(engine::ConfigurableJoint& joint, const engine::Quaternion& targetLocalRotation,
                                       const engine::Quaternion& initialLocalRotation);

    void OnJointBreak(float breakForce) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void LookUpComponents();
    void ApplyShockToDrives(float springFactor);

    engine::Ref<engine::ConfigurableJoint> _configurableJoint;
    // The animated twin, of which only the local rotation is read.
    engine::Ref<engine::Transform> _targetTransform;
    bool _enabledUpdate = true;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Quaternion _initialLocalRotation;
    bool _isBroken = false;
    float _jointWeight = 1.0f;
    engine::Ref<Game::DestructibleVoxelBone> _destructibleVoxelBone;
    engine::Ref<ActiveRagdollController> _ownerActiveRagdollController;
    engine::Vector3 _initialConnectedAnchor;
    engine::Vector3 _initialAnchor;
    bool _isRootJoint = false;
    float _defaultShock = 0.0f;
    // Full-strength springs, the base that shock scales down on each step.
    float _defaultAngularXDrivePositionSpring = 0.0f;
    float _defaultAngularYZDrivePositionSpring = 0.0f;
    float _shock = 0.0f;
    // How strongly shock weakens the springs; at 0 the exponent is 0 and shock has no effect.
    float _shockFactor = 0.0f;
    // Share of the shock lost per second, applied step by step; at 0 a shock never fades.
    float _recoverySpeed = 0.0f;
    bool _isInitializedConfigurableJointAnchors = false;
    bool _breakChildJointsEnabled = false;
};

} // namespace ActiveRagdoll

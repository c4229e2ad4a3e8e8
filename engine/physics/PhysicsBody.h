#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ChunkPool.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/Pose.h"
#include "engine/physics/RigidbodyConstraints.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Object;
class PhysicsCollider;
class PhysicsWorld;

// One rigid body of a PhysicsWorld. Its pose is its pivot (the pose of its object); Bullet
// holds it at the centre of mass. Its solid colliders are children of one compound shape,
// except that a single one centred on the centre of mass is the body's shape itself.
//
// Drag works as in common game engines: each step scales the velocity by 1 / (1 + drag * dt)
// before the step's forces and gravity act; angular drag does the same to the angular velocity.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, BodyHandle handle, std::uint64_t serial, const Pose& pose);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    BodyHandle Handle() const { return handle_; }
    std::uint64_t Serial() const { return serial_; }
    PhysicsWorld& World() const { return world_; }
    Object* Owner() const { return owner_; }
    void SetOwner(Object* owner) { owner_ = owner; }

    Pose GetPose() const;
    // Counts what may have changed GetPose(): teleports, moves, shifts of the centre of mass
    // and every step the body was awake for. While it stands, GetPose() gives the same.
    std::uint64_t PoseWrites() const { return poseWrites_; }
    // Teleports: no velocity comes of it, and the next step starts here.
    void SetPose(const Pose& pose);
    // Reached at the end of the next step; a kinematic body pushes what is in its way.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode DetectionMode() const { return detectionMode_; }
    void SetDetectionMode(CollisionDetectionMode mode);
    // The layer the body's solid colliders collide as.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Relative to the pivot. Follows the solid colliders (volume-weighted) until set.
    Vector3 CenterOfMass();
    void SetCenterOfMass(const Vector3& centerOfMass);
    Vector3 WorldCenterOfMass();

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Pushes away from center, scaled by 1 - distance / radius (distance to the centre of mass;
    // nothing at or beyond radius; full power when radius is 0). upwardsModifier lowers the
    // centre the direction is taken from, so the push lifts.
    void AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // For the world, its colliders and joints.
    btRigidBody& RigidBody() const { return *body_; }
    // The solid collider a contact or hit names by its compound child index.
    PhysicsCollider* PartAt(int childIndex) const;
    // Whether its shape is the compound of its parts (else its one part's own shape).
    bool UsesCompound() const;
    void AddPart(PhysicsCollider& collider);
    void RemovePart(const PhysicsCollider& collider);
    void UpdatePart(const PhysicsCollider& collider);
    // Riders attach while they ride and detach before they go.
    void Attach(PhysicsCollider& collider);
    void Detach(const PhysicsCollider& collider);
    const std::vector<PhysicsCollider*>& AttachedColliders() const { return attached_; }
    // Recomputes the centre of mass and inertia if parts changed since.
    void FlushMassProperties();
    // Per step, before Bullet's step: pending moves, drag, the velocity contacts see.
    void PrepareStep(float step);
    // Moves riding trigger colliders to the body's pose.
    void PlaceRiders() const;
    // After Bullet's step: riders of a moving dynamic body follow it, and a kinematic body
    // keeps the velocity of its move as the one its contacts saw.
    void FinishStep();
    // The linear velocity the body met its contacts with in the last step.
    const Vector3& ContactVelocity() const { return contactVelocity_; }
    // Re-registers the body when the collision matrix changed its filter.
    void RefreshFilter();

private:
    // Applies change with the body out of the Bullet world.
    template <class Change>
    void Reinsert(Change&& change);
    void Withdraw();
    void Insert();
    void RequestMassUpdate();
    void UpdateMassProperties();
    int PartIndex(const PhysicsCollider& collider) const;
    Vector3 WorldInertiaTimes(const Vector3& acceleration) const;
    void ChooseShape();
    void UseShape(btCollisionShape* shape);
    void ApplyMassAndInertia();
    void ApplyDetectionMode();
    void ApplyConstraints();
    void ApplyGravity();
    Pose PartTransform(const PhysicsCollider& collider) const;
    Vector3 AutomaticCenterOfMass() const;
    void SetCenterOfMassKeepingPivot(const Vector3& centerOfMass);
    void ApplyPendingMove();

    PhysicsWorld& world_;
    BodyHandle handle_;
    std::uint64_t serial_;
    Object* owner_ = nullptr;

    std::unique_ptr<btCompoundShape> compound_;
    ChunkPool<btRigidBody>::Ptr body_;
    bool inWorld_ = false;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    int layer_ = 0;

    Vector3 centerOfMass_;
    std::optional<Vector3> customCenterOfMass_;
    bool massDirty_ = false;

    std::vector<PhysicsCollider*> attached_;
    // Compound child i is parts_[i], whether or not the compound is in use.
    std::vector<ColliderHandle> parts_;
    // The part whose own shape the body uses instead of the compound, if it does.
    PhysicsCollider* solePart_ = nullptr;

    std::uint64_t poseWrites_ = 0;
    std::optional<Vector3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
    Vector3 contactVelocity_;
};

} // namespace engine

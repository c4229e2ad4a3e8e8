#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/ChunkPool.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ContactPairEvent.h"
#include "engine/physics/ContactPairTracker.h"
#include "engine/physics/JointBreak.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/ShapeCache.h"
#include "engine/physics/SlotMap.h"
#include "engine/physics/TouchingManifolds.h"

class btBroadphaseInterface;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
class btPersistentManifold;
class btSequentialImpulseConstraintSolver;

namespace engine {

class PhysicsDispatcher;
struct ConfigurableJointSettings;
struct SpringJointSettings;
class PhysicsPairFilter;

// A Bullet world of bodies and colliders named by handles. Step(dt) runs exactly one Bullet
// step of dt, single-threaded, with a fixed solver, so the same calls give the same results.
// Every Bullet object is registered with group = its layer's bit and mask = the layer's row
// of the collision matrix; PhysicsPairFilter and PhysicsDispatcher decide the rest.
class PhysicsWorld {
public:
    using EventHandler = std::function<void(const ContactPairEvent&, std::span<const PhysicsContact> contacts)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    const LayerCollisionMatrix& CollisionMatrix() const { return matrix_; }
    // Re-registers the objects whose filter changed.
    void SetCollisionMatrix(const LayerCollisionMatrix& matrix);

    // A dynamic body of mass 1 with no colliders.
    BodyHandle CreateBody(const Pose& pose);
    // Its joints go first; its colliders stay where they are, as static colliders.
    void DestroyBody(BodyHandle handle);
    PhysicsBody* Body(BodyHandle handle) const { return bodies_.Find(handle); }

    // A static collider; scale is its object's lossy scale.
    ColliderHandle CreateCollider(ColliderGeometry geometry, const Pose& worldPose,
                                  const Vector3& scale = Vector3::one);
    // Its pairs end without an exit.
    void DestroyCollider(ColliderHandle handle);
    PhysicsCollider* Collider(ColliderHandle handle) const { return colliders_.Find(handle); }
    // Alive and enabled.
    bool IsColliderLive(ColliderHandle handle) const;

    // Both bodies must be alive and differ (an unset connected body is the world).
    JointHandle CreateConfigurableJoint(const JointConnection& connection, const ConfigurableJointSettings& settings);
    JointHandle CreateSpringJoint(const JointConnection& connection, const SpringJointSettings& settings);
    void DestroyJoint(JointHandle handle);
    PhysicsJoint* Joint(JointHandle handle) const { return joints_.Find(handle); }
    // The joint if it is of kind T.
    template <class T>
    T* JointAs(JointHandle handle) const
    {
        return dynamic_cast<T*>(Joint(handle));
    }

    // One step of dt; gathers the step's pair events (see Events) and breaks the joints whose
    // force or torque passed their threshold (see Breaks). Nothing for dt <= 0.
    void Step(float dt);
    // The joints the last step broke, in creation order; they are destroyed already.
    const std::vector<JointBreak>& Breaks() const { return breaks_; }
    const std::vector<ContactPairEvent>& Events() const { return events_; }
    std::span<const PhysicsContact> Contacts(const ContactPairEvent& event) const
    {
        return std::span(contacts_).subspan(event.firstContact, event.contactCount);
    }
    // Calls handler for each event of the last step, from a copy taken first, skipping events
    // whose colliders were destroyed or disabled meanwhile (by an earlier handler, too).
    void DeliverEvents(const EventHandler& handler);

    // Applies pending part changes (centre of mass, inertia) before queries and steps.
    void Flush();

    // For bodies, colliders and queries.
    btDiscreteDynamicsWorld& Dynamics() const { return *dynamics_; }
    TouchingManifolds& Touching() { return touching_; }
    ShapeCache& Shapes() { return shapes_; }
    ChunkPool<btCollisionObject>& CollisionObjects() { return collisionObjects_; }
    ChunkPool<btRigidBody>& RigidBodies() { return rigidBodies_; }
    // The collider a Bullet object stands for; childIndex picks a part of a body.
    PhysicsCollider* ResolveCollider(const btCollisionObject* object, int childIndex) const;
    void ForgetPairs(const PhysicsCollider& collider) { tracker_.Forget(collider.Serial()); }
    void MarkMassDirty(BodyHandle body);
    // Drops the contacts Bullet keeps for the pair, as when they stop colliding.
    void DropContacts(btCollisionObject& a, btCollisionObject& b);
    int FilterGroup(int layer) const;
    int FilterMask(int layer) const;

private:
    template <class Make>
    JointHandle InsertJoint(const JointConnection& connection, Make&& make);
    void BreakJoints(float dt);
    void RefreshAwakeBounds();
    void GatherContacts();
    void GatherManifold(const btPersistentManifold& manifold);
    // Fills in the pair a contact point names; false when it names no pair of two colliders.
    bool ResolvePair(const btPersistentManifold& manifold, const btManifoldPoint& point,
                     ContactPairTracker::Touch& touch, float& toFirst) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<PhysicsPairFilter> pairFilter_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    TouchingManifolds touching_;

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    LayerCollisionMatrix matrix_;
    std::uint64_t nextSerial_ = 1;
    // Before the bodies and colliders, which hold their shapes and Bullet objects.
    ShapeCache shapes_;
    ChunkPool<btCollisionObject> collisionObjects_;
    ChunkPool<btRigidBody> rigidBodies_;
    ChunkPool<PhysicsBody> bodyPlaces_;
    ChunkPool<PhysicsCollider> colliderPlaces_;
    SlotMap<PhysicsBody, BodyTag, ChunkPool<PhysicsBody>::Ptr> bodies_;
    SlotMap<PhysicsCollider, ColliderTag, ChunkPool<PhysicsCollider>::Ptr> colliders_;
    SlotMap<PhysicsJoint, JointTag> joints_;
    std::vector<BodyHandle> massDirty_;
    // Bodies in creation order, so per-step work runs in a fixed order.
    std::vector<BodyHandle> bodyOrder_;
    std::vector<JointHandle> jointOrder_;
    std::vector<JointBreak> breaks_;

    ContactPairTracker tracker_;
    std::vector<ContactPairEvent> events_;
    std::vector<PhysicsContact> contacts_;
    std::vector<const btPersistentManifold*> gathered_;
    // The copies DeliverEvents walks, kept to reuse their storage.
    std::vector<ContactPairEvent> deliveredEvents_;
    std::vector<PhysicsContact> deliveredContacts_;
};

} // namespace engine

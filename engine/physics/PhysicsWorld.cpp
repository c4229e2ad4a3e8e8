/*
 * Runs a Bullet world through handles: bodies, colliders and joints live in slot maps, and the two
 * order vectors list bodies and joints by creation so that a step visits them in a fixed sequence.
 * A step flushes pending mass changes, prepares bodies and joints, lets Bullet simulate, finishes
 * the bodies, breaks overloaded joints, refreshes bounds and then turns the contact manifolds into
 * touches for the pair tracker. The tracker's events and contacts stay in the world until the next
 * step clears them, and delivery walks copies of them. The order vectors must hold live handles,
 * because the step dereferences them without a null check.
 */
#include "engine/physics/PhysicsWorld.h"

#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/core/ProgrammingError.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsConfigurableJoint.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/PhysicsDynamicsWorld.h"
#include "engine/physics/PhysicsObjectKind.h"
#include "engine/physics/PhysicsPairFilter.h"
#include "engine/physics/PhysicsSpringJoint.h"

namespace engine {

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PhysicsDispatcher>(configuration_.get())),
      pairFilter_(std::make_unique<PhysicsPairFilter>()), broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<PhysicsDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get()))
{
    // The pair cache keeps a plain pointer to the filter and does not own it, so pairFilter_ has
    // to live as long as the broadphase can create pairs.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    dynamics_->setGravity(bullet::ToBullet(gravity_));
    // Bounds of objects that did not move are left alone; moved ones are refreshed as they move.
    dynamics_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld()
{
    // Joints refer to bodies and colliders ride on them, so both go before the bodies. Left to
    // implicit destruction, these maps would be destroyed after tracker_, massDirty_ and the order
    // vectors, which are declared later; clearing here keeps those members alive for any
    // destructor that calls back into the world.
    joints_.Clear();
    colliders_.Clear();
    bodies_.Clear();
}

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    gravity_ = gravity;
    dynamics_->setGravity(bullet::ToBullet(gravity));
}

void PhysicsWorld::SetCollisionMatrix(const LayerCollisionMatrix& matrix)
{
    if (matrix == matrix_) {
        return;
    }
    // Stored before the refresh because FilterMask reads matrix_; refreshing first would register
    // the objects with the old rows again.
    matrix_ = matrix;
    for (BodyHandle handle : bodyOrder_) {
        Body(handle)->RefreshFilter();
    }
    colliders_.ForEach([](PhysicsCollider& collider) { collider.RefreshFilter(); });
}

int PhysicsWorld::FilterGroup(int layer) const
{
    // Checked before the shift, since shifting a 32-bit value by 32 or more is undefined. Layer 3
    // gives 8; layer 31 gives the sign bit, so the int is negative but still a valid single-bit
    // mask.
    LayerCollisionMatrix::CheckLayer(layer);
    return static_cast<int>(std::uint32_t{1} << layer);
}

int PhysicsWorld::FilterMask(int layer) const
{
    return static_cast<int>(matrix_.CollisionMask(layer));
}

BodyHandle PhysicsWorld::CreateBody(const Pose& pose)
{
    // Bodies and colliders draw from one counter that only goes up, so a smaller serial means an
    // older object. ResolvePair relies on this to order a pair.
    std::uint64_t serial = nextSerial_++;
    BodyHandle handle = bodies_.Insert(
        [&](BodyHandle h) { return bodyPlaces_.Make(*this, h, serial, pose); });
    bodyOrder_.push_back(handle);
    return handle;
}

void PhysicsWorld::DestroyBody(BodyHandle handle)
{
    PhysicsBody* body = Body(handle);
    if (body == nullptr) {
        return;
    }
    // A copy, because DestroyJoint erases from jointOrder_ while this loop runs.
    std::vector<JointHandle> joints = jointOrder_;
    for (JointHandle joint : joints) {
        if (Joint(joint)->Connects(handle)) {
            DestroyJoint(joint);
        }
    }
    // Also a copy, so a rider may detach itself from the body during the walk. The riders are told
    // while the body is still in bodies_.
    std::vector<PhysicsCollider*> riders = body->AttachedColliders();
    for (PhysicsCollider* rider : riders) {
        rider->OnBodyDestroyed();
    }
    // The handle leaves bodyOrder_ together with the body; a dead handle left there would make the
    // next Step dereference null.
    std::erase(bodyOrder_, handle);
    bodies_.Remove(handle);
}

ColliderHandle PhysicsWorld::CreateCollider(ColliderGeometry geometry, const Pose& worldPose, const Vector3& scale)
{
    std::uint64_t serial = nextSerial_++;
    return colliders_.Insert([&](ColliderHandle h) {
        return colliderPlaces_.Make(*this, h, serial, std::move(geometry), worldPose, scale);
    });
}

void PhysicsWorld::DestroyCollider(ColliderHandle handle)
{
    if (PhysicsCollider* collider = Collider(handle)) {
        // The tracker is keyed by serial, which has to be read before Remove ends the collider.
        tracker_.Forget(collider->Serial());
        colliders_.Remove(handle);
    }
}

template <class Make>
JointHandle PhysicsWorld::InsertJoint(const JointConnection& connection, Make&& make)
{
    // An unset connected body stands for the world and passes, while a set handle whose body is
    // gone does not. The check throws before anything is inserted, so a refused joint leaves the
    // world unchanged.
    bool connectedValid = !connection.connectedBody.IsSet() || Body(connection.connectedBody) != nullptr;
    if (Body(connection.body) == nullptr || !connectedValid || connection.body == connection.connectedBody) {
        throw ProgrammingError("a joint needs a live body and another live body or the world");
    }
    JointHandle handle = joints_.Insert(std::forward<Make>(make));
    jointOrder_.push_back(handle);
    return handle;
}

JointHandle PhysicsWorld::CreateConfigurableJoint(const JointConnection& connection,
                                                  const ConfigurableJointSettings& settings)
{
    return InsertJoint(connection, [&](JointHandle h) {
        return std::make_unique<PhysicsConfigurableJoint>(*this, h, connection, settings);
    });
}

JointHandle PhysicsWorld::CreateSpringJoint(const JointConnection& connection, const SpringJointSettings& settings)
{
    return InsertJoint(connection, [&](JointHandle h) {
        return std::make_unique<PhysicsSpringJoint>(*this, h, connection, settings);
    });
}

void PhysicsWorld::DestroyJoint(JointHandle handle)
{
    // A handle that names no joint makes Remove return false, so destroying a joint twice does
    // nothing. The erase keeps the remaining joints in creation order.
    if (joints_.Remove(handle)) {
        std::erase(jointOrder_, handle);
    }
}

void PhysicsWorld::DropContacts(btCollisionObject& a, btCollisionObject& b)
{
    btBroadphaseProxy* first = a.getBroadphaseHandle();
    btBroadphaseProxy* second = b.getBroadphaseHandle();
    // An object that is not in the Bullet world has no broadphase proxy, hence no pair to clean.
    if (first == nullptr || second == nullptr) {
        return;
    }
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    if (btBroadphasePair* pair = pairs->findPair(first, second)) {
        // This frees the pair's collision algorithm and its manifold but leaves the pair in the
        // cache, so contacts are built afresh if the two still collide.
        pairs->cleanOverlappingPair(*pair, dispatcher_.get());
    }
}

bool PhysicsWorld::IsColliderLive(ColliderHandle handle) const
{
    PhysicsCollider* collider = Collider(handle);
    return collider != nullptr && collider->IsEnabled();
}

void PhysicsWorld::MarkMassDirty(BodyHandle body)
{
    // Nothing here prevents duplicates or removes a body that dies while queued; Flush looks each
    // handle up again and skips the dead ones.
    massDirty_.push_back(body);
}

void PhysicsWorld::Flush()
{
    // The list is moved out first, so a body marked during the loop lands in massDirty_ for the
    // next Flush instead of invalidating the iteration. The clear gives the moved-from vector a
    // known empty state.
    std::vector<BodyHandle> dirty = std::move(massDirty_);
    massDirty_.clear();
    for (BodyHandle handle : dirty) {
        if (PhysicsBody* body = Body(handle)) {
            body->FlushMassProperties();
        }
    }
}

void PhysicsWorld::Step(float dt)
{
    events_.clear();
    contacts_.clear();
    breaks_.clear();
    // Written as a negation so that NaN is refused along with zero and negative steps. The lists
    // are cleared above, so a refused step reports no events or breaks rather than those of the
    // step before.
    if (!(dt > 0.0f)) {
        return;
    }
    Flush();
    for (BodyHandle handle : bodyOrder_) {
        Body(handle)->PrepareStep(dt);
    }
    for (JointHandle handle : jointOrder_) {
        Joint(handle)->PrepareStep(dt);
    }
    // No sub-steps: exactly one Bullet step of dt.
    dynamics_->stepSimulation(dt, 0);
    for (BodyHandle handle : bodyOrder_) {
        Body(handle)->FinishStep();
    }
    // Runs after the solver, since the thresholds are judged on the forces of this step.
    BreakJoints(dt);
    // Bullet refreshes bounds before its collision phase; queries until the next step need the new ones.
    RefreshAwakeBounds();
    GatherContacts();
    tracker_.EndStep(events_, contacts_);
}

void PhysicsWorld::RefreshAwakeBounds()
{
    // What Bullet's refresh does, in its order, with one bounds computation where it makes two:
    // right after a step a moved body's interpolation pose is its pose.
    const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
    btBroadphaseInterface& broadphase = *dynamics_->getBroadphase();
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* object = objects[i];
        if (!object->isActive()) {
            continue;
        }
        const btTransform& pose = object->getWorldTransform();
        btVector3 min;
        btVector3 max;
        // The poses can differ, for example when an object was moved without its interpolation
        // pose; Bullet then has a second box to account for, so such an object falls through to
        // its own update.
        if (pose == object->getInterpolationWorldTransform()) {
            object->getCollisionShape()->getAabb(pose, min, max);
            min -= threshold;
            max += threshold;
            // The limit is on the squared diagonal, so boxes up to a million units across take the
            // short path. A NaN box fails the comparison as well and goes to Bullet's update.
            if ((max - min).length2() < btScalar(1e12)) {
                broadphase.setAabb(object->getBroadphaseHandle(), min, max, dispatcher_.get());
                continue;
            }
        }
        // Bullet's own handles the rest, and reports bounds out of range.
        dynamics_->updateSingleAabb(object);
    }
}

void PhysicsWorld::BreakJoints(float dt)
{
    std::vector<JointHandle> joints = jointOrder_;
    for (JointHandle handle : joints) {
        PhysicsJoint& joint = *Joint(handle);
        if (joint.FinishStep(dt)) {
            // Recorded before DestroyJoint, which ends the joint that the reference points to. The
            // copy of jointOrder_ above lets the erase happen during the loop.
            breaks_.push_back({handle, joint.Owner(), joint.CurrentForce().Magnitude()});
            DestroyJoint(handle);
        }
    }
}

void PhysicsWorld::DeliverEvents(const EventHandler& handler)
{
    // The copies are taken out while they are walked: a handler that steps this world again
    // delivers from copies of its own.
    std::vector<ContactPairEvent> events = std::exchange(deliveredEvents_, {});
    std::vector<PhysicsContact> contacts = std::exchange(deliveredContacts_, {});
    // Assigning into the taken vectors reuses their capacity, which is handed back after the loop.
    events.assign(events_.begin(), events_.end());
    contacts.assign(contacts_.begin(), contacts_.end());
    for (const ContactPairEvent& event : events) {
        if (IsColliderLive(event.first) && IsColliderLive(event.second)) {
            handler(event, std::span<const PhysicsContact>(contacts).subspan(event.firstContact, event.contactCount));
        }
    }
    deliveredEvents_ = std::move(events);
    deliveredContacts_ = std::move(contacts);
}

PhysicsCollider* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) const
{
    // The user pointer has two possible types: a PhysicsCollider for a plain collision object and
    // a PhysicsBody for a body. Casting without this test would read one as the other.
    if (!IsBodyObject(object)) {
        return static_cast<PhysicsCollider*>(object->getUserPointer());
    }
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    return body->PartAt(childIndex);
}

namespace {

// Reading a manifold's point count misses the cache; asking this many manifolds ahead hides it.
constexpr int kPrefetchDistance = 8;

void Prefetch(const btPersistentManifold* manifold)
{
    // Its bodies and point count follow its point cache.
    __builtin_prefetch(&manifold->getContactPoint(MANIFOLD_CACHE_SIZE - 1) + 1);
}

// A body using its compound shape names a part per contact point; any other object is one
// collider for all of them.
bool NamesPartsPerPoint(const btCollisionObject* object)
{
    return IsBodyObject(object) && static_cast<const PhysicsBody*>(object->getUserPointer())->UsesCompound();
}

Vector3 ContactVelocityOf(const PhysicsCollider& collider)
{
    const PhysicsBody* body = collider.AttachedBodyObject();
    return body != nullptr ? body->ContactVelocity() : Vector3::zero;
}

} // namespace

void PhysicsWorld::GatherContacts()
{
    // Only manifolds with points can touch; most of a step's manifolds are of pairs whose
    // bounds merely overlap.
    touching_.InDispatcherOrder(static_cast<const PhysicsDynamicsWorld&>(*dynamics_).PredictiveManifolds(), gathered_);
    const std::size_t count = gathered_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The bound keeps the look-ahead inside the list: with 10 manifolds, only rounds 0 and 1
        // prefetch, for entries 8 and 9.
        if (i + kPrefetchDistance < count) {
            Prefetch(gathered_[i + kPrefetchDistance]);
        }
        GatherManifold(*gathered_[i]);
    }
}

bool PhysicsWorld::ResolvePair(const btPersistentManifold& manifold, const btManifoldPoint& point,
                               ContactPairTracker::Touch& touch, float& toFirst) const
{
    PhysicsCollider* a = ResolveCollider(manifold.getBody0(), point.m_index0);
    PhysicsCollider* b = ResolveCollider(manifold.getBody1(), point.m_index1);
    if (a == nullptr || b == nullptr || a == b) {
        return false;
    }
    // Bullet's normal points from b toward a; the pair's first collider is the older one.
    toFirst = 1.0f;
    // If body 0 resolves to serial 7 and body 1 to serial 4, they swap: serial 4 becomes first and
    // toFirst is -1, so the normal times toFirst still points toward the first collider. This
    // keeps a pair's order the same whichever way round Bullet stores it.
    if (a->Serial() > b->Serial()) {
        std::swap(a, b);
        toFirst = -1.0f;
    }
    touch.firstSerial = a->Serial();
    touch.secondSerial = b->Serial();
    touch.first = a->Handle();
    touch.second = b->Handle();
    touch.isTrigger = a->IsTrigger() || b->IsTrigger();
    // Computed after the swap, so it is the second collider's velocity relative to the first.
    touch.relativeVelocity =
        touch.isTrigger ? Vector3::zero : ContactVelocityOf(*b) - ContactVelocityOf(*a);
    return true;
}

void PhysicsWorld::GatherManifold(const btPersistentManifold& manifold)
{
    const int count = manifold.getNumContacts();
    int p = 0;
    // A positive distance means the surfaces are still apart. Skipping to the first point at zero
    // or below lets a manifold without a touch return before any collider is resolved.
    while (p < count && manifold.getContactPoint(p).getDistance() > 0.0f) {
        ++p;
    }
    if (p == count) {
        return;
    }
    bool perPoint = NamesPartsPerPoint(manifold.getBody0()) || NamesPartsPerPoint(manifold.getBody1());
    bool resolved = false;
    ContactPairTracker::Touch touch;
    float toFirst = 1.0f;
    for (; p < count; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        if (point.getDistance() > 0.0f) {
            continue;
        }
        // Two plain objects give the same pair at every point, so one resolve serves them all.
        // With a compound, point 0 may name one part and point 1 another, so each point is
        // resolved and adds its own touch.
        if (perPoint || !resolved) {
            resolved = ResolvePair(manifold, point, touch, toFirst);
            if (!resolved) {
                continue;
            }
            tracker_.AddTouch(touch);
            if (touch.isTrigger && !perPoint) {
                // A trigger pair carries no contacts: one touch says it all.
                return;
            }
        }
        if (!touch.isTrigger) {
            // The position is midway between the two surface points: x = 1.0 and x = 0.9 give
            // 0.95. The distance is zero or negative here, its size being the penetration depth.
            PhysicsContact contact{bullet::FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                   bullet::FromBullet(point.m_normalWorldOnB) * toFirst, point.getDistance()};
            // The call does not name a pair, so it has to follow the AddTouch of the pair it
            // belongs to.
            tracker_.AddContact(contact, point.getAppliedImpulse());
        }
    }
}

} // namespace engine

/*
 * Wraps one Bullet rigid body and translates between two origins: callers place the body by its
 * pivot, while Bullet places it by its center of mass. Colliders become children of a compound
 * shape, and changes to them only mark the mass properties dirty; UpdateMassProperties later
 * recomputes center, shape, inertia and sweep radius together. Changes to the layer or kinematic
 * state take the body out of the world and put it back. Around each step, PrepareStep applies
 * pending moves and drag before Bullet runs, and FinishStep afterwards records the result and
 * places the attached colliders.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsObjectKind.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) put slowly rolling bodies to sleep.
constexpr float kLinearSleepingThreshold = 0.1f;
constexpr float kAngularSleepingThreshold = 0.1f;
// Bullet treats a mass of zero as static, so a dynamic body's mass is kept above it.
constexpr float kMinimumMass = 1e-7f;
constexpr std::size_t kRiderPrefetchDistance = 4;

Pose Offset(const Vector3& position)
{
    return {position, Quaternion::identity};
}

// Gives Bullet's per-axis factor: 0 blocks motion on the axis, 1 leaves it free.
float Unless(bool frozen)
{
    return frozen ? 0.0f : 1.0f;
}

} // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, BodyHandle handle, std::uint64_t serial, const Pose& pose)
    : world_(world), handle_(handle), serial_(serial), compound_(std::make_unique<btCompoundShape>())
{
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get());
    // The pose goes in without a center offset, since a body with no parts yet has its center of
    // mass at the pivot.
    info.m_startWorldTransform = ToBullet(pose);
    // Bullet's own damping stays off because PrepareStep applies drag; leaving both on would slow
    // the body twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = kLinearSleepingThreshold;
    info.m_angularSleepingThreshold = kAngularSleepingThreshold;
    body_ = world_.RigidBodies().Make(info);
    MarkEngineObject(*body_, PhysicsObjectKind::Body, this);
    ApplyMassAndInertia();
    Insert();
}

PhysicsBody::~PhysicsBody()
{
    // The world must let go of the body before the members that own it and its compound shape are
    // destroyed.
    Withdraw();
}

// Runs the change while the body is outside the world, so that Insert registers it with the new
// layer, mask and activation state and Bullet finds its pairs afresh.
template <class Change>
void PhysicsBody::Reinsert(Change&& change)
{
    Withdraw();
    change();
    Insert();
}

void PhysicsBody::Withdraw()
{
    if (inWorld_) {
        world_.Dynamics().removeRigidBody(body_.get());
        inWorld_ = false;
    }
}

void PhysicsBody::Insert()
{
    world_.Dynamics().addRigidBody(body_.get(), world_.FilterGroup(layer_), world_.FilterMask(layer_));
    inWorld_ = true;
    // Bullet puts resting kinematic bodies to sleep, and sleeping ones miss their pairs.
    body_->forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Adding a body can make Bullet give it the world's gravity, so the body's own choice is
    // applied after the insertion.
    ApplyGravity();
}

void PhysicsBody::RefreshFilter()
{
    // Bullet keeps the mask it was given at insertion. Comparing it with the current one spares
    // bodies whose layer was not affected, which keep their existing pairs. The body must be in
    // the world, as the mask is read from its broadphase handle.
    if (body_->getBroadphaseHandle()->m_collisionFilterMask != world_.FilterMask(layer_)) {
        Reinsert([] {});
    }
}

Pose PhysicsBody::GetPose() const
{
    // Undoes the center offset in the body's own space. With a center of mass of (0, 1, 0) and no
    // rotation, a Bullet origin of (5, 1, 0) gives a pivot of (5, 0, 0).
    return FromBullet(body_->getWorldTransform()) * Offset(-centerOfMass_);
}

// Teleports the body: its velocity is not changed, and colliders riding on it follow at once.
void PhysicsBody::SetPose(const Pose& pose)
{
    btTransform transform = ToBullet(pose * Offset(centerOfMass_));
    ++poseWrites_;
    body_->setWorldTransform(transform);
    // The interpolation transform is moved too, so that Bullet does not read the jump as motion of
    // a kinematic body.
    body_->setInterpolationWorldTransform(transform);
    // The world-space inertia depends on the rotation, which may just have changed.
    body_->updateInertiaTensor();
    body_->activate();
    world_.Dynamics().updateSingleAabb(body_.get());
    PlaceRiders();
}

void PhysicsBody::MovePosition(const Vector3& position)
{
    // Only remembered until the next PrepareStep; a second call before then replaces the first.
    pendingPosition_ = position;
}

void PhysicsBody::MoveRotation(const Quaternion& rotation)
{
    pendingRotation_ = rotation;
}

void PhysicsBody::ApplyPendingMove()
{
    if (!pendingPosition_ && !pendingRotation_) {
        return;
    }
    // A move that sets only position or only rotation takes the other half from the current pose.
    Pose target = GetPose();
    target.position = pendingPosition_.value_or(target.position);
    target.rotation = pendingRotation_.value_or(target.rotation);
    pendingPosition_.reset();
    pendingRotation_.reset();
    ++poseWrites_;
    // A dynamic body simply jumps to the target; a kinematic one takes the path below so that it
    // gains a velocity and can push what it meets.
    if (!kinematic_) {
        SetPose(target);
        return;
    }
    // Only the current transform moves: Bullet derives the kinematic velocity from the last one.
    body_->setWorldTransform(ToBullet(target * Offset(centerOfMass_)));
    body_->updateInertiaTensor();
    world_.Dynamics().updateSingleAabb(body_.get());
    PlaceRiders();
}

void PhysicsBody::SetMass(float mass)
{
    mass_ = std::max(mass, kMinimumMass);
    ApplyMassAndInertia();
}

void PhysicsBody::SetDrag(float drag)
{
    // Clamping at zero keeps the divisor in PrepareStep at 1 or more, so drag can slow a body but
    // not speed it up.
    drag_ = std::max(drag, 0.0f);
}

void PhysicsBody::SetAngularDrag(float angularDrag)
{
    angularDrag_ = std::max(angularDrag, 0.0f);
}

void PhysicsBody::SetUseGravity(bool useGravity)
{
    useGravity_ = useGravity;
    ApplyGravity();
}

void PhysicsBody::SetKinematic(bool kinematic)
{
    if (kinematic == kinematic_) {
        return;
    }
    Reinsert([&] {
        kinematic_ = kinematic;
        int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setCollisionFlags(flags | (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
        // Velocity from the old mode is cleared, so a body that turns dynamic starts at rest
        // instead of keeping the speed of its last kinematic move.
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        ApplyMassAndInertia();
    });
}

void PhysicsBody::SetConstraints(RigidbodyConstraints constraints)
{
    constraints_ = constraints;
    ApplyConstraints();
}

void PhysicsBody::SetDetectionMode(CollisionDetectionMode mode)
{
    detectionMode_ = mode;
    ApplyDetectionMode();
}

void PhysicsBody::SetLayer(int layer)
{
    // Checked before the comparison and the withdrawal, so a throw leaves the body in the world on
    // its old layer.
    LayerCollisionMatrix::CheckLayer(layer);
    if (layer != layer_) {
        Reinsert([&] { layer_ = layer; });
    }
}

Vector3 PhysicsBody::Velocity() const
{
    return FromBullet(body_->getLinearVelocity());
}

void PhysicsBody::SetVelocity(const Vector3& velocity)
{
    body_->setLinearVelocity(ToBullet(velocity));
    body_->activate();
}

Vector3 PhysicsBody::AngularVelocity() const
{
    return FromBullet(body_->getAngularVelocity());
}

void PhysicsBody::SetAngularVelocity(const Vector3& angularVelocity)
{
    body_->setAngularVelocity(ToBullet(angularVelocity));
    body_->activate();
}

Vector3 PhysicsBody::CenterOfMass()
{
    // Part changes may still be waiting, so they are worked in before the center is read.
    FlushMassProperties();
    return centerOfMass_;
}

void PhysicsBody::SetCenterOfMass(const Vector3& centerOfMass)
{
    // From now on this value overrides the automatic center, including when parts are added or
    // removed.
    customCenterOfMass_ = centerOfMass;
    UpdateMassProperties();
}

Vector3 PhysicsBody::WorldCenterOfMass()
{
    FlushMassProperties();
    return FromBullet(body_->getWorldTransform().getOrigin());
}

void PhysicsBody::Sleep()
{
    // Kinematic bodies are kept awake by Insert, because asleep they would miss pairs.
    if (kinematic_) {
        return;
    }
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::WakeUp()
{
    // The forced form is needed because Bullet's plain activate ignores kinematic bodies.
    body_->activate(true);
}

bool PhysicsBody::IsSleeping() const
{
    return body_->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsBody::AddForce(const Vector3& force, ForceMode mode)
{
    if (kinematic_) {
        return;
    }
    body_->activate();
    switch (mode) {
    case ForceMode::Force:
        body_->applyCentralForce(ToBullet(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides force by mass, so multiplying first cancels it: an acceleration of 3 on a
        // mass of 2 is applied as a force of 6.
        body_->applyCentralForce(ToBullet(force * mass_));
        break;
    case ForceMode::Impulse:
        body_->applyCentralImpulse(ToBullet(force));
        break;
    case ForceMode::VelocityChange:
        // Setting a velocity bypasses the linear factor that Bullet applies to forces and
        // impulses, so it is multiplied in here to keep frozen axes still.
        body_->setLinearVelocity(body_->getLinearVelocity() + ToBullet(force) * body_->getLinearFactor());
        break;
    }
}

void PhysicsBody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (kinematic_) {
        return;
    }
    body_->activate();
    switch (mode) {
    case ForceMode::Force:
        body_->applyTorque(ToBullet(torque));
        break;
    case ForceMode::Acceleration:
        body_->applyTorque(ToBullet(WorldInertiaTimes(torque)));
        break;
    case ForceMode::Impulse:
        body_->applyTorqueImpulse(ToBullet(torque));
        break;
    case ForceMode::VelocityChange:
        body_->setAngularVelocity(body_->getAngularVelocity() + ToBullet(torque) * body_->getAngularFactor());
        break;
    }
}

void PhysicsBody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (kinematic_) {
        return;
    }
    body_->activate();
    // Bullet wants the point relative to the center of mass. Asking for that center also flushes
    // waiting part changes, so the arm matches the current shape.
    btVector3 arm = ToBullet(position - WorldCenterOfMass());
    // Both mass-independent modes scale by the mass, which also scales the torque from the arm; a
    // velocity change is thus applied as an impulse of mass times velocity.
    bool massIndependent = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    btVector3 scaled = ToBullet(massIndependent ? force * mass_ : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body_->applyForce(scaled, arm);
    } else {
        body_->applyImpulse(scaled, arm);
    }
}

void PhysicsBody::AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier,
                                    ForceMode mode)
{
    Vector3 target = WorldCenterOfMass();
    float distance = Vector3::Distance(center, target);
    // A radius of zero or less means no limit and no falloff.
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // Falls linearly from the center to the edge: with radius 10 and distance 4 the factor is 0.6.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upward. It changes only the direction, since the falloff
    // was measured from the real center.
    Vector3 source = center - Vector3::up * upwardsModifier;
    AddForce((target - source).Normalized() * (power * falloff), mode);
}

// Finds the torque that yields an angular acceleration: turns it into body space, where the
// inertia is diagonal, multiplies by axis, and turns the result back to world space.
Vector3 PhysicsBody::WorldInertiaTimes(const Vector3& acceleration) const
{
    const btVector3& inverse = body_->getInvInertiaDiagLocal();
    // Bullet stores an inverse of 0 for an axis that cannot turn; that axis gets no torque, and
    // the division by zero is avoided.
    auto invert = [](btScalar value) { return value != 0.0f ? 1.0f / value : 0.0f; };
    btVector3 inertia(invert(inverse.x()), invert(inverse.y()), invert(inverse.z()));
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    return FromBullet(basis * (inertia * (basis.transpose() * ToBullet(acceleration))));
}

void PhysicsBody::AddPart(PhysicsCollider& collider)
{
    // Child and handle are both appended, so a child index in the compound is also an index into
    // the part list. The transform uses the current center of mass; the requested update corrects
    // it if the center moves.
    compound_->addChildShape(ToBullet(PartTransform(collider)), collider.Shape());
    parts_.push_back(collider.Handle());
    RequestMassUpdate();
}

void PhysicsBody::RemovePart(const PhysicsCollider& collider)
{
    // If the body uses this collider's shape directly, it returns to the compound first, so it is
    // not left pointing at a shape that is no longer its part.
    if (body_->getCollisionShape() == collider.Shape()) {
        UseShape(compound_.get());
        solePart_ = nullptr;
    }
    int index = PartIndex(collider);
    // Bullet moves the last child into the freed index; the part list mirrors it.
    compound_->removeChildShapeByIndex(index);
    parts_[index] = parts_.back();
    parts_.pop_back();
    RequestMassUpdate();
}

void PhysicsBody::UpdatePart(const PhysicsCollider& collider)
{
    compound_->updateChildTransform(PartIndex(collider), ToBullet(PartTransform(collider)), true);
    RequestMassUpdate();
}

// The collider must be a part of this body: for others the result equals the part count, which is
// not a valid index.
int PhysicsBody::PartIndex(const PhysicsCollider& collider) const
{
    return static_cast<int>(std::find(parts_.begin(), parts_.end(), collider.Handle()) - parts_.begin());
}

void PhysicsBody::Attach(PhysicsCollider& collider)
{
    attached_.push_back(&collider);
}

void PhysicsBody::Detach(const PhysicsCollider& collider)
{
    std::erase(attached_, &collider);
}

void PhysicsBody::RequestMassUpdate()
{
    // Waking happens on every call, so a sleeping body reacts to its changed shape, but the world
    // is notified only once until the next update clears the flag.
    body_->activate();
    if (!massDirty_) {
        massDirty_ = true;
        world_.MarkMassDirty(handle_);
    }
}

Pose PhysicsBody::PartTransform(const PhysicsCollider& collider) const
{
    // Moves the collider from pivot space to center-of-mass space, the space in which Bullet
    // expects child shapes.
    return Offset(-centerOfMass_) * collider.LocalPose() * collider.ShapeOffset();
}

// Averages the centers of the parts' bounding boxes, weighted by box volume, as an estimate in
// pivot space. Boxes of volume 1 at x = 0 and volume 3 at x = 4 give x = (0 + 12) / 4 = 3. With no
// parts, or no volume, the center is the pivot.
Vector3 PhysicsBody::AutomaticCenterOfMass() const
{
    Vector3 weighted;
    float total = 0.0f;
    for (ColliderHandle handle : parts_) {
        const PhysicsCollider& collider = *world_.Collider(handle);
        btVector3 min;
        btVector3 max;
        collider.Shape()->getAabb(ToBullet(collider.LocalPose() * collider.ShapeOffset()), min, max);
        btVector3 size = max - min;
        float volume = size.x() * size.y() * size.z();
        weighted += FromBullet((min + max) * 0.5f) * volume;
        total += volume;
    }
    return total > 0.0f ? weighted / total : Vector3::zero;
}

void PhysicsBody::FlushMassProperties()
{
    if (massDirty_) {
        UpdateMassProperties();
    }
}

bool PhysicsBody::UsesCompound() const
{
    return body_->getCollisionShape() == compound_.get();
}

PhysicsCollider* PhysicsBody::PartAt(int childIndex) const
{
    // A plain shape has no children, so the index Bullet reports means nothing then and the single
    // part is the answer.
    if (!UsesCompound()) {
        return solePart_;
    }
    if (childIndex < 0 || childIndex >= static_cast<int>(parts_.size())) {
        return nullptr;
    }
    return world_.Collider(parts_[childIndex]);
}

void PhysicsBody::UseShape(btCollisionShape* shape)
{
    if (body_->getCollisionShape() == shape) {
        return;
    }
    body_->setCollisionShape(shape);
    // Outside the world there is no broadphase proxy, and so no pairs to clean.
    if (!inWorld_) {
        return;
    }
    // Bullet keeps per-pair algorithms made for the old shape.
    btDiscreteDynamicsWorld& dynamics = world_.Dynamics();
    dynamics.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body_->getBroadphaseHandle(),
                                                                             dynamics.getDispatcher());
}

void PhysicsBody::ChooseShape()
{
    // Bullet's narrow phase is much cheaper for a plain shape than for a compound of one.
    btCollisionShape* shape = compound_.get();
    PhysicsCollider* sole = nullptr;
    if (parts_.size() == 1) {
        Pose transform = PartTransform(*world_.Collider(parts_.front()));
        // A plain shape sits exactly on the body's origin, so the shortcut works only if the part
        // has no offset or rotation from the center of mass. One unrotated sphere qualifies with
        // the automatic center, but not with a custom center elsewhere.
        if (transform.position.Equals(Vector3::zero) && transform.rotation.Equals(Quaternion::identity)) {
            sole = world_.Collider(parts_.front());
            shape = sole->Shape();
        }
    }
    UseShape(shape);
    solePart_ = sole;
}

// The order matters: the center of mass moves the children, their bounds and the shape choice
// depend on that, and inertia and sweep radius are measured on the chosen shape. The world's
// bounding box comes last, when the shape is final.
void PhysicsBody::UpdateMassProperties()
{
    massDirty_ = false;
    SetCenterOfMassKeepingPivot(customCenterOfMass_.value_or(AutomaticCenterOfMass()));
    compound_->recalculateLocalAabb();
    ChooseShape();
    ApplyMassAndInertia();
    ApplyDetectionMode();
    world_.Dynamics().updateSingleAabb(body_.get());
}

void PhysicsBody::SetCenterOfMassKeepingPivot(const Vector3& centerOfMass)
{
    if (centerOfMass.Equals(centerOfMass_)) {
        return;
    }
    // Moving Bullet's origin by the same amount as the center leaves the pivot in place. With the
    // pivot at (5, 0, 0), a center going from zero to (0, 1, 0) moves the origin to (5, 1, 0), and
    // GetPose still gives (5, 0, 0).
    btTransform shift(btQuaternion::getIdentity(), ToBullet(centerOfMass - centerOfMass_));
    ++poseWrites_;
    body_->setWorldTransform(body_->getWorldTransform() * shift);
    body_->setInterpolationWorldTransform(body_->getInterpolationWorldTransform() * shift);
    // Must be stored before the loop, because PartTransform reads it.
    centerOfMass_ = centerOfMass;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const PhysicsCollider& collider = *world_.Collider(parts_[i]);
        // Bounds are not recalculated per child; UpdateMassProperties does that once for the whole
        // compound.
        compound_->updateChildTransform(static_cast<int>(i), ToBullet(PartTransform(collider)), false);
    }
}

void PhysicsBody::ApplyMassAndInertia()
{
    if (kinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        // A zero mass marks the body static in Bullet; it is kinematic.
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        // A body without parts has no shape to measure, so it gets the inertia of a solid cube
        // with sides of 1, mass / 6 per axis: 0.5 for a mass of 3.
        btVector3 inertia(1, 1, 1);
        inertia *= mass_ / 6.0f;
        if (!parts_.empty()) {
            body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
        }
        body_->setMassProps(mass_, inertia);
    }
    body_->updateInertiaTensor();
    // Bullet combines the linear factor with the inverse mass and keeps gravity as a force, so
    // both are applied again after the mass changes.
    ApplyConstraints();
    ApplyGravity();
}

void PhysicsBody::ApplyConstraints()
{
    using enum RigidbodyConstraints;
    RigidbodyConstraints c = constraints_;
    body_->setLinearFactor(btVector3(Unless(HasConstraint(c, FreezePositionX)), Unless(HasConstraint(c, FreezePositionY)),
                                     Unless(HasConstraint(c, FreezePositionZ))));
    body_->setAngularFactor(btVector3(Unless(HasConstraint(c, FreezeRotationX)), Unless(HasConstraint(c, FreezeRotationY)),
                                      Unless(HasConstraint(c, FreezeRotationZ))));
}

void PhysicsBody::ApplyGravity()
{
    bool falls = useGravity_ && !kinematic_;
    // The flag stops Bullet from putting the world's gravity back on a body that should not fall.
    int flags = body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(flags | (falls ? 0 : BT_DISABLE_WORLD_GRAVITY));
    body_->setGravity(falls ? ToBullet(world_.Gravity()) : btVector3(0, 0, 0));
}

void PhysicsBody::ApplyDetectionMode()
{
    // A radius of 0 turns sweeping off, which covers both other modes and bodies without parts.
    float radius = 0.0f;
    if (detectionMode_ == CollisionDetectionMode::Continuous && !parts_.empty()) {
        btVector3 min;
        btVector3 max;
        body_->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        btVector3 size = max - min;
        // A quarter of the thinnest side: a box measuring 1 by 2 by 4 gets a radius of 0.25.
        radius = 0.25f * size[size.minAxis()];
    }
    // Bullet sweeps a sphere of this radius once the body moves farther than it in a step.
    body_->setCcdMotionThreshold(radius);
    body_->setCcdSweptSphereRadius(radius);
}

void PhysicsBody::PrepareStep(float step)
{
    ApplyPendingMove();
    if (!kinematic_) {
        // This form stays between 0 and 1 however large the drag or step, so velocity cannot
        // change sign. Drag 2 with a step of 0.02 gives 1 / 1.04, taking a speed of 10 to about
        // 9.62.
        body_->setLinearVelocity(body_->getLinearVelocity() * (1.0f / (1.0f + drag_ * step)));
        body_->setAngularVelocity(body_->getAngularVelocity() * (1.0f / (1.0f + angularDrag_ * step)));
        // Recorded before Bullet solves contacts, which will change the velocity.
        contactVelocity_ = Velocity();
    }
}

void PhysicsBody::FinishStep()
{
    if (kinematic_) {
        // A kinematic body's velocity is known only now, because Bullet derives it during the step
        // from the distance moved.
        contactVelocity_ = Velocity();
    } else if (!IsSleeping()) {
        // Awake at the end of the step means it was stepped.
        ++poseWrites_;
        PlaceRiders();
    }
}

void PhysicsBody::PlaceRiders() const
{
    if (attached_.empty()) {
        return;
    }
    // Computed once for all riders, which are placed relative to the pivot and not the center of
    // mass.
    btTransform pivot = body_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBullet(-centerOfMass_));
    btCollisionWorld& dynamics = world_.Dynamics();
    // The count is read once, so PlaceOn must not attach or detach colliders on this body.
    const std::size_t count = attached_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Riders lie apart in memory; asking for the next ones early hides the misses.
        if (i + kRiderPrefetchDistance < count) {
            const char* ahead = reinterpret_cast<const char*>(attached_[i + kRiderPrefetchDistance]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        attached_[i]->PlaceOn(pivot, dynamics);
    }
}

} // namespace engine

/*
 * Keeps a collider's registration with the Bullet world in step with its settings. placement_
 * records where the collider is registered now: nowhere, as a Bullet object of its own, or as a
 * part of its body. Changes of shape, layer, flags or attachment go through Rebuild, where
 * Withdraw undoes the recorded placement, the fields change, and Insert picks a new placement from
 * them. Pose changes skip that round trip and go straight to the body or the own object. body_ and
 * the cached bodyObject_ are set together in SetBody, so the branches on either one agree.
 */
#include "engine/physics/PhysicsCollider.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsObjectKind.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsCollider::PhysicsCollider(PhysicsWorld& world, ColliderHandle handle, std::uint64_t serial,
                                 ColliderGeometry geometry, const Pose& worldPose, const Vector3& scale)
    : serial_(serial), handle_(handle), world_(world), geometry_(std::move(geometry)), scale_(scale),
      worldPose_(worldPose)
{
    // The shape has to exist before Insert, which registers nothing while shape_ is null.
    shape_ = world_.Shapes().ShapeFor(geometry_, scale_);
    Insert();
}

PhysicsCollider::~PhysicsCollider()
{
    // Withdraw comes first: a body part is removed through FindBody(), and an own object must
    // leave the Bullet world before object_ is released.
    Withdraw();
    if (PhysicsBody* body = FindBody()) {
        body->Detach(*this);
    }
}

// The old registration is undone while the old values still hold, since Withdraw may need the old
// body. Insert then decides afresh, so change may alter anything that Insert reads.
template <class Change>
void PhysicsCollider::Rebuild(Change&& change)
{
    Withdraw();
    change();
    Insert();
}

void PhysicsCollider::SetGeometry(ColliderGeometry geometry)
{
    Rebuild([&] {
        geometry_ = std::move(geometry);
        // Assigning shape_ lets go of the old shape, so it happens only while the collider is out
        // of the Bullet world.
        shape_ = world_.Shapes().ShapeFor(geometry_, scale_);
    });
}

void PhysicsCollider::SetScale(const Vector3& scale)
{
    if (scale.Equals(scale_)) {
        return;
    }
    Rebuild([&] {
        scale_ = scale;
        shape_ = world_.Shapes().ShapeFor(geometry_, scale_);
    });
}

void PhysicsCollider::SetLayer(int layer)
{
    if (layer != layer_) {
        // Checked before anything is withdrawn, so a check that throws leaves the collider
        // registered under its old layer.
        LayerCollisionMatrix::CheckLayer(layer);
        Rebuild([&] { layer_ = layer; });
    }
}

void PhysicsCollider::SetTrigger(bool trigger)
{
    if (trigger != trigger_) {
        // Rebuild alone lets the collider's pairs go on, as SetGeometry relies on, so they have to
        // be ended explicitly here.
        world_.ForgetPairs(*this);
        Rebuild([&] { trigger_ = trigger; });
    }
}

void PhysicsCollider::SetEnabled(bool enabled)
{
    if (enabled != enabled_) {
        world_.ForgetPairs(*this);
        Rebuild([&] { enabled_ = enabled; });
    }
}

void PhysicsCollider::AttachToBody(BodyHandle body, const Pose& localPose)
{
    Rebuild([&] {
        // Has to run before SetBody, after which FindBody() gives the new body and the old one
        // would keep this collider in its list.
        if (PhysicsBody* old = FindBody()) {
            old->Detach(*this);
        }
        SetBody(body);
        localPose_ = localPose;
        if (PhysicsBody* attached = FindBody()) {
            attached->Attach(*this);
        } else {
            // The handle found no body. Clearing it keeps body_.IsSet() in agreement with
            // bodyObject_, which SetPose relies on; the collider then stands static at its last
            // worldPose_.
            SetBody({});
        }
    });
}

void PhysicsCollider::MakeStatic(const Pose& worldPose)
{
    Rebuild([&] {
        if (PhysicsBody* old = FindBody()) {
            old->Detach(*this);
        }
        SetBody({});
        worldPose_ = worldPose;
    });
}

void PhysicsCollider::OnBodyDestroyed()
{
    // Read while the body can still be asked. With the body at (10, 0, 0), unrotated, and
    // localPose_ at (1, 0, 0), the collider stays at (11, 0, 0). Withdraw also needs the body, so
    // SetBody comes after both.
    Pose pose = WorldPose();
    Withdraw();
    SetBody({});
    worldPose_ = pose;
    Insert();
}

void PhysicsCollider::SetPose(const Pose& pose)
{
    if (!body_.IsSet()) {
        worldPose_ = pose;
        PlaceObject();
    } else if (placement_ == Placement::BodyPart) {
        // shapeOnBody_ may go stale here: PlaceOn ignores body parts, and Insert recomputes it
        // before the collider can become an object of its own.
        localPose_ = pose;
        FindBody()->UpdatePart(*this);
    } else {
        // Either a riding trigger or a rider that is not registered now; for the latter
        // PlaceObject does nothing and the pose waits for Insert.
        localPose_ = pose;
        RefreshShapeOnBody();
        PlaceObject();
    }
}

Pose PhysicsCollider::WorldPose() const
{
    if (const PhysicsBody* body = FindBody()) {
        return body->GetPose() * localPose_;
    }
    return worldPose_;
}

Pose PhysicsCollider::ShapeOffset() const
{
    return {geometry_.ScaledCenter(scale_), Quaternion::identity};
}

Pose PhysicsCollider::ShapeWorldPose() const
{
    return WorldPose() * ShapeOffset();
}

// Must follow every change of localPose_, geometry_ or scale_. Insert calls it, which covers
// Rebuild; SetPose calls it for riders that are not body parts.
void PhysicsCollider::RefreshShapeOnBody()
{
    shapeOnBody_ = bullet::ToBullet(localPose_ * ShapeOffset());
}

Bounds PhysicsCollider::WorldBounds() const
{
    Pose pose = ShapeWorldPose();
    if (!shape_) {
        return Bounds(pose.position, Vector3::zero);
    }
    btVector3 min;
    btVector3 max;
    shape_->getAabb(bullet::ToBullet(pose), min, max);
    Bounds bounds;
    bounds.SetMinMax(bullet::FromBullet(min), bullet::FromBullet(max));
    return bounds;
}

Vector3 PhysicsCollider::ClosestPoint(const Vector3& point) const
{
    if (!shape_) {
        return ShapeWorldPose().position;
    }
    // A sphere of radius 0 stands for the point, so the distance found between the two shapes is
    // the distance to the point. The cast below requires geometry_ to yield convex shapes only.
    btSphereShape probe(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector detector(static_cast<const btConvexShape*>(shape_.get()), &probe, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = bullet::ToBullet(ShapeWorldPose());
    input.m_transformB = btTransform(btQuaternion::getIdentity(), bullet::ToBullet(point));
    btPointCollector output;
    detector.getClosestPoints(input, output, nullptr);
    // A missing result is treated like touching or overlap: the point itself is the answer.
    if (!output.m_hasResult || output.m_distance <= 0.0f) {
        return point;
    }
    // The collector gives the point on the probe and the normal from the probe toward the shape.
    return bullet::FromBullet(output.m_pointInWorld + output.m_normalOnBInWorld * output.m_distance);
}

PhysicsBody* PhysicsCollider::FindBody() const
{
    return bodyObject_;
}

void PhysicsCollider::SetBody(BodyHandle body)
{
    body_ = body;
    bodyObject_ = world_.Body(body);
}

void PhysicsCollider::PlaceObject()
{
    if (placement_ == Placement::OwnObject) {
        MoveObjectTo(bullet::ToBullet(ShapeWorldPose()), world_.Dynamics());
    }
}

// Works from the cached shapeOnBody_ and the caller's pivot transform, so the body's pose is not
// fetched again for each rider.
void PhysicsCollider::PlaceOn(const btTransform& bodyPivot, btCollisionWorld& dynamics)
{
    if (placement_ == Placement::OwnObject) {
        MoveObjectTo(bodyPivot * shapeOnBody_, dynamics);
    }
}

void PhysicsCollider::MoveObjectTo(const btTransform& transform, btCollisionWorld& dynamics)
{
    object_->setWorldTransform(transform);
    object_->setInterpolationWorldTransform(transform);
    // Comes last because the bounds are computed from the world transform just set.
    dynamics.updateSingleAabb(object_.get());
}

void PhysicsCollider::RefreshFilter()
{
    // Bullet keeps the mask given at registration, so a new one needs a re-registration. The
    // placement is tested first because only a registered object has a broadphase handle.
    if (placement_ == Placement::OwnObject &&
        object_->getBroadphaseHandle()->m_collisionFilterMask != world_.FilterMask(layer_)) {
        Rebuild([] {});
    }
}

void PhysicsCollider::Withdraw()
{
    // With Placement::None neither branch runs, so withdrawing twice does no harm.
    if (placement_ == Placement::OwnObject) {
        world_.Dynamics().removeCollisionObject(object_.get());
    } else if (placement_ == Placement::BodyPart) {
        FindBody()->RemovePart(*this);
    }
    placement_ = Placement::None;
}

// Expects the collider to be withdrawn; a second call in a row would register it twice.
void PhysicsCollider::Insert()
{
    RefreshShapeOnBody();
    if (!IsActive()) {
        return;
    }
    if (PhysicsBody* body = FindBody(); body != nullptr && !trigger_) {
        body->AddPart(*this);
        placement_ = Placement::BodyPart;
        return;
    }
    InsertOwnObject();
}

void PhysicsCollider::InsertOwnObject()
{
    // Made once and kept through later withdrawals; everything that depends on settings is set
    // again below on each insertion.
    if (!object_) {
        object_ = world_.CollisionObjects().Make();
        MarkEngineObject(*object_, PhysicsObjectKind::Collider, this);
    }
    object_->setCollisionShape(shape_.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT | (trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    object_->setCollisionFlags(flags);
    // Asleep, so Bullet does not refresh its bounds every step; PlaceObject does when it moves.
    object_->forceActivationState(ISLAND_SLEEPING);
    // The pose is set before the object is added, because Bullet computes its first broadphase box
    // from it.
    btTransform transform = bullet::ToBullet(ShapeWorldPose());
    object_->setWorldTransform(transform);
    object_->setInterpolationWorldTransform(transform);
    world_.Dynamics().addCollisionObject(object_.get(), world_.FilterGroup(layer_), world_.FilterMask(layer_));
    placement_ = Placement::OwnObject;
}

} // namespace engine

/*
 * Answers ray, sphere and overlap queries by running Bullet's own tests with callbacks that filter
 * and gather the results. Each query flushes the world, builds a QueryFilter from the mask and
 * trigger setting, and hands it to a collector that Bullet calls once per candidate hit. The
 * collector maps the Bullet object back to a collider, drops those not admitted and turns the rest
 * into hits or handles. Lists are sorted afterwards, with collider serials settling the order
 * where distance does not. Collectors hold their filter by reference, so it must outlive the
 * Bullet call.
 */
#include "engine/physics/PhysicsQuery.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

namespace {

// Which colliders a query admits.
class QueryFilter {
public:
    QueryFilter(const PhysicsWorld& world, std::uint32_t layerMask, QueryTriggerInteraction triggers)
        : world_(world), layerMask_(layerMask), includeTriggers_(QueryIncludesTriggers(triggers))
    {
    }

    // The admitted collider a Bullet object (and its child index) stands for, or null.
    const PhysicsCollider* Admit(const btCollisionObject* object, int childIndex) const
    {
        const PhysicsCollider* collider = world_.ResolveCollider(object, childIndex);
        // Layer 3 tests bit 1 << 3 = 8, so a mask of 8 or 12 admits it and a mask of 4 does not.
        // The null test must come first, as the others read the collider.
        if (collider == nullptr || !collider->IsEnabled() || (layerMask_ & (1u << collider->Layer())) == 0 ||
            (collider->IsTrigger() && !includeTriggers_)) {
            return nullptr;
        }
        return collider;
    }

private:
    const PhysicsWorld& world_;
    std::uint32_t layerMask_;
    bool includeTriggers_;
};

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info)
{
    // Without shape info there is no child to name, and -1 says so to ResolveCollider.
    return info != nullptr ? info->m_triangleIndex : -1;
}

// Collects admitted ray hits; with nearestOnly, keeps only the nearest.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const QueryFilter& filter, const Vector3& origin, const Vector3& direction, float length,
                 bool nearestOnly)
        : filter_(filter), origin_(origin), direction_(direction), length_(length), nearestOnly_(nearestOnly)
    {
    }

    // Layers and triggers are decided per collider in addSingleResult, not by Bullet's groups.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const PhysicsCollider* collider = filter_.Admit(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
        if (collider == nullptr) {
            // Returning the fraction unchanged lets the ray go on, so a collider that is not
            // admitted never hides one behind it.
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Bullet's fraction runs from 0 to 1 over the whole ray: 0.25 of a ray 40 long is a
        // distance of 10. The point is worked out from the same distance, so the two agree.
        float distance = result.m_hitFraction * length_;
        PhysicsHit hit{collider->Handle(), origin_ + direction_ * distance, FromBullet(normal).Normalized(), distance};
        if (nearestOnly_) {
            hits.assign(1, hit);
            // Lowering the fraction makes Bullet skip whatever lies farther, so each later hit
            // replaces a more distant one. The other branch leaves it at its starting value, so
            // hits in any order are still reported.
            m_closestHitFraction = result.m_hitFraction;
        } else {
            hits.push_back(hit);
        }
        // Bullet's hasHit() tests this member, so it is kept up although the queries here look at
        // hits instead.
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }

    std::vector<PhysicsHit> hits;

private:
    const QueryFilter& filter_;
    Vector3 origin_;
    Vector3 direction_;
    float length_;
    bool nearestOnly_;
};

// Keeps the nearest admitted hit of a sweep. The sphere has to reach the surface only with its
// rim, so the distance is how far its centre travels, not how far away the hit point is.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const QueryFilter& filter, float length) : filter_(filter), length_(length) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const PhysicsCollider* collider = filter_.Admit(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
        // A farther hit must not overwrite a nearer one; at an equal fraction the later report
        // wins.
        if (collider == nullptr || result.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        m_closestHitFraction = result.m_hitFraction;
        // The point needs no transform: Bullet gives it in world space despite the member's name,
        // unlike the normal, which may be local.
        hit = {collider->Handle(), FromBullet(result.m_hitPointLocal), FromBullet(normal).Normalized(),
               result.m_hitFraction * length_};
        found = true;
        return m_closestHitFraction;
    }

    PhysicsHit hit;
    bool found = false;

private:
    const QueryFilter& filter_;
    float length_;
};

// Collects into the caller's list, so a reused list makes the query allocate nothing.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const QueryFilter& filter, const btCollisionObject& probe, std::vector<ColliderHandle>& found)
        : filter_(filter), probe_(probe), found_(found)
    {
    }

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override
    {
        // A positive distance is a gap between the shapes. Zero, a bare touch, counts as an
        // overlap.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // Bullet may pass the probe as either side of the pair, so the other side, with its own
        // child index, is the one to resolve.
        bool probeIsA = a->getCollisionObject() == &probe_;
        const PhysicsCollider* collider =
            probeIsA ? filter_.Admit(b->getCollisionObject(), indexB) : filter_.Admit(a->getCollisionObject(), indexA);
        // One collider can yield several contact points, so its handle is added just once.
        if (collider != nullptr && std::find(found_.begin(), found_.end(), collider->Handle()) == found_.end()) {
            found_.push_back(collider->Handle());
        }
        return 0.0f;
    }

private:
    const QueryFilter& filter_;
    const btCollisionObject& probe_;
    std::vector<ColliderHandle>& found_;
};

float QueryLength(float maxDistance)
{
    // An infinite maxDistance becomes kMaxDistance, which keeps the end point of the ray finite; a
    // negative one becomes 0, which the casts reject as no length.
    return std::clamp(maxDistance, 0.0f, PhysicsQuery::kMaxDistance);
}

void OverlapWith(PhysicsWorld& world, btCollisionShape& shape, const Pose& pose, const QueryFilter& filter,
                 std::vector<ColliderHandle>& colliders)
{
    colliders.clear();
    world.Flush();
    // The probe lives on the stack and is never added to the world; contactTest only needs its
    // shape and transform. It borrows the shape, which the caller keeps alive through the call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(pose));
    OverlapCollector collector(filter, probe, colliders);
    world.Dynamics().contactTest(&probe, collector);
    // Contacts arrive in whatever order Bullet visits the pairs, so sorting by serial gives
    // callers a settled order.
    std::sort(colliders.begin(), colliders.end(), [&world](ColliderHandle a, ColliderHandle b) {
        return world.Collider(a)->Serial() < world.Collider(b)->Serial();
    });
}

} // namespace

PhysicsQuery::PhysicsQuery(PhysicsWorld& world) : world_(world) {}

bool PhysicsQuery::Raycast(const Vector3& origin, const Vector3& direction, PhysicsHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    Vector3 unit = direction.Normalized();
    float length = QueryLength(maxDistance);
    // A direction without length gives no ray to cast. This returns before hit is written, so the
    // caller's value stays as it was.
    if (unit == Vector3::zero || length <= 0.0f) {
        return false;
    }
    world_.Flush();
    QueryFilter filter(world_, layerMask, triggers);
    RayCollector collector(filter, origin, unit, length, true);
    world_.Dynamics().rayTest(ToBullet(origin), ToBullet(origin + unit * length), collector);
    if (collector.hits.empty()) {
        return false;
    }
    hit = collector.hits.front();
    return true;
}

void PhysicsQuery::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<PhysicsHit>& hits,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    // Cleared before the checks below, so an early return leaves an empty list and not the results
    // of an earlier query.
    hits.clear();
    Vector3 unit = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (unit == Vector3::zero || length <= 0.0f) {
        return;
    }
    world_.Flush();
    QueryFilter filter(world_, layerMask, triggers);
    RayCollector collector(filter, origin, unit, length, false);
    world_.Dynamics().rayTest(ToBullet(origin), ToBullet(origin + unit * length), collector);
    hits = std::move(collector.hits);
    // Bullet does not report hits by distance. Equal distances fall back to the serial, so two
    // surfaces at the same place come out in the same order each time.
    std::sort(hits.begin(), hits.end(), [this](const PhysicsHit& a, const PhysicsHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return world_.Collider(a.collider)->Serial() < world_.Collider(b.collider)->Serial();
    });
}

bool PhysicsQuery::SphereCast(const Vector3& origin, float radius, const Vector3& direction, PhysicsHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    Vector3 unit = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (unit == Vector3::zero || length <= 0.0f) {
        return false;
    }
    world_.Flush();
    QueryFilter filter(world_, layerMask, triggers);
    SweepCollector collector(filter, length);
    // A radius of -2 sweeps like a radius of 2.
    btSphereShape sphere(std::fabs(radius));
    // Both ends have the identity rotation, so the sweep is a pure translation.
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + unit * length));
    world_.Dynamics().convexSweepTest(&sphere, from, to, collector);
    if (collector.found) {
        hit = collector.hit;
    }
    return collector.found;
}

void PhysicsQuery::OverlapSphere(const Vector3& center, float radius, std::vector<ColliderHandle>& colliders,
                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    btSphereShape sphere(std::fabs(radius));
    // The temporary filter lives until this whole call has returned, so the collector's reference
    // to it holds throughout.
    OverlapWith(world_, sphere, {center, Quaternion::identity}, QueryFilter(world_, layerMask, triggers), colliders);
}

void PhysicsQuery::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                              std::vector<ColliderHandle>& colliders, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) const
{
    // Half extents of (-1, 2, -3) give the same box as (1, 2, 3).
    btBoxShape box(ToBullet(Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z))));
    OverlapWith(world_, box, {center, orientation}, QueryFilter(world_, layerMask, triggers), colliders);
}

} // namespace engine

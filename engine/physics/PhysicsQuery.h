#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/physics/QueryTriggerInteraction.h"

namespace engine {

class PhysicsCollider;
class PhysicsWorld;

// Ray casts, sphere casts and overlap tests against one world. Each takes a layer mask (bit n
// admits colliders on layer n) and whether triggers count; disabled colliders never do. Results
// that list several come nearest first (overlaps: oldest collider first). Distances are capped
// at kMaxDistance.
class PhysicsQuery {
public:
    static constexpr float kMaxDistance = 100000.0f;

    explicit PhysicsQuery(PhysicsWorld& world);

    bool Raycast(const Vector3& origin, const Vector3& direction, PhysicsHit& hit, float maxDistance,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    // Fills hits (cleared first) with every collider the ray passes into.
    void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<PhysicsHit>& hits, float maxDistance,
                    std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, PhysicsHit& hit, float maxDistance,
                    std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    // Fill colliders (cleared first) with those that touch or overlap the sphere or box.
    void OverlapSphere(const Vector3& center, float radius, std::vector<ColliderHandle>& colliders,
                       std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                    std::vector<ColliderHandle>& colliders, std::uint32_t layerMask,
                    QueryTriggerInteraction triggers) const;

private:
    PhysicsWorld& world_;
};

} // namespace engine

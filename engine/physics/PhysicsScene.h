#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsHit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Scene;

// The physics of the scenes that share it: a PhysicsWorld and the collider and rigid body
// components in it. There is a default one; a scene that asks gets its own (CreateFor).
//
// Simulate(step): transforms are read into the world (kinematic and static poses, teleports,
// layers, scales, which body each collider rides on), one step runs, dynamic poses are written
// back to the transforms (parents before children), then the joints the step broke tell their
// behaviours, then the step's contact events go to the behaviours. Handlers may destroy
// objects, add or remove bodies and colliders, change layers and apply forces; a collider
// destroyed or disabled meanwhile gets no further events.
class PhysicsScene : public Object {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsScene();
    ~PhysicsScene() override;

    static PhysicsScene& Default();
    // The scene's own physics if it asked for one, else the default one.
    static PhysicsScene& For(const Scene* scene);
    // Gives the scene physics of its own (the one it has, when asked again).
    static PhysicsScene& CreateFor(const Scene& scene);
    // Drops the scene's own physics; its components must be gone.
    static void ReleaseFor(const Scene& scene);
    // From now on a scene loaded with its own physics gets its world before its objects
    // wake, and loses it when it is unloaded. Calling it again changes nothing.
    static void FollowSceneLoading();
    // The default one first, then the scenes' own in creation order.
    static std::vector<PhysicsScene*> All();

    void Simulate(float step);
    // Reads the transforms into the world, as Simulate does first; queries do not.
    void SyncTransforms();

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers);
    // Nearest first, as many as fit; returns how many were written.
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                        float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       std::uint32_t layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation, std::uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    // The overlaps in the same order, as many as fit; returns how many were written. Allocate
    // nothing once warm. A result reads null once its collider is destroyed.
    int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results,
                              std::uint32_t layerMask, QueryTriggerInteraction triggers);
    int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Ref<Collider>> results,
                           const Quaternion& orientation, std::uint32_t layerMask, QueryTriggerInteraction triggers);

    PhysicsWorld& World() { return world_; }

    // For the components.
    void Register(Collider& collider);
    void Register(Rigidbody& body);
    void Register(Joint& joint);
    // Bumped whenever a rigid body joins or leaves, so colliders look for their body again.
    std::uint64_t BodiesVersion() const { return bodiesVersion_; }
    void BodiesChanged() { ++bodiesVersion_; }

private:
    void WriteBackBodies();
    void FindWriteOrder();
    void DeliverJointBreaks();
    RaycastHit ToRaycastHit(const PhysicsHit& hit) const;
    std::vector<Collider*> ToColliders(const std::vector<ColliderHandle>& handles) const;
    int WriteColliders(const std::vector<ColliderHandle>& handles, std::span<Ref<Collider>> results) const;

    PhysicsWorld world_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Ref<Joint>> joints_;
    std::uint64_t bodiesVersion_ = 1;
    // The handles the non-allocating queries find, kept to reuse their storage.
    std::vector<ColliderHandle> overlaps_;
    // WriteBackBodies' order (places in bodies_, parents first), kept while the body set,
    // bodies_ and the tree's shape stand.
    std::vector<std::size_t> writeOrder_;
    std::vector<std::pair<int, std::size_t>> depths_;
    bool writeOrderStale_ = true;
    std::uint64_t writeOrderBodiesVersion_ = 0;
    std::uint64_t writeOrderParentChanges_ = 0;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The settings every physics scene shares (gravity, the layer collision matrix, automatic
// simulation) and queries against the default physics scene.
class Physics {
public:
    static constexpr std::uint32_t AllLayers = ~std::uint32_t{0};
    // Every layer but 2, "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = ~(std::uint32_t{1} << 2);
    static constexpr float Infinity = PhysicsScene::kInfinity;

    // (0, -9.81, 0) unless set; applies to every physics scene.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // On by default: the frame loop's AutoSimulationStep steps every physics scene. Off, the
    // game calls PhysicsScene::Simulate itself.
    static bool AutoSimulation();
    static void SetAutoSimulation(bool autoSimulation);
    // The frame loop calls this once per physics step.
    static void AutoSimulationStep(float step);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static const LayerCollisionMatrix& CollisionMatrix();

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits that fit in results; returns how many were written.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity,
                                             std::uint32_t layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The overlaps that fit in results, in the same order; returns how many were written. A
    // result reads null once its collider is destroyed, so a caller walking them may destroy.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results,
                                     std::uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Ref<Collider>> results,
                                  const Quaternion& orientation = Quaternion::identity,
                                  std::uint32_t layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine

/*
 * Holds one process-wide set of physics settings and forwards spatial queries to the default
 * scene. A setter stores the new value first, so the getters answer from it, and gravity and layer
 * changes are then pushed into the world of each scene listed by PhysicsScene::All. The automatic
 * step walks the same list. Queries keep no state here: they pass their arguments on to
 * PhysicsScene::Default.
 */
#include "engine/physics/Physics.h"

namespace engine {

namespace {

struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSimulation = true;
    LayerCollisionMatrix matrix;
};

// Created on first use and never deleted, so static objects that run code at program start or exit
// can still reach the settings.
Settings& State()
{
    static auto* settings = new Settings();
    return *settings;
}

} // namespace

Vector3 Physics::Gravity()
{
    return State().gravity;
}

void Physics::SetGravity(const Vector3& gravity)
{
    State().gravity = gravity;
    // Each world is told separately, because the stored value alone would not reach the scenes
    // that already exist.
    for (PhysicsScene* scene : PhysicsScene::All()) {
        scene->World().SetGravity(gravity);
    }
}

bool Physics::AutoSimulation()
{
    return State().autoSimulation;
}

void Physics::SetAutoSimulation(bool autoSimulation)
{
    State().autoSimulation = autoSimulation;
}

void Physics::AutoSimulationStep(float step)
{
    // While automatic simulation is off the step is dropped, not saved up: turning it back on does
    // not replay the time that passed.
    if (!State().autoSimulation) {
        return;
    }
    for (PhysicsScene* scene : PhysicsScene::All()) {
        scene->Simulate(step);
    }
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    // A layer out of range throws here, before the loop, so no world receives a half-made change.
    // On success every listed world is handed the whole matrix, even if the pair already had this
    // setting.
    State().matrix.IgnoreLayerCollision(layer1, layer2, ignore);
    for (PhysicsScene* scene : PhysicsScene::All()) {
        scene->World().SetCollisionMatrix(State().matrix);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    return State().matrix.GetIgnoreLayerCollision(layer1, layer2);
}

// The reference is to the live settings, so later IgnoreLayerCollision calls show through it; copy
// the matrix to compare before and after.
const LayerCollisionMatrix& Physics::CollisionMatrix()
{
    return State().matrix;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    // The hit is filled and discarded; this overload answers only whether something was struck.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsScene::Default().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers)
{
    // The ray is split into origin and direction so that both hit-returning overloads share one
    // path to the default scene.
    return Raycast(ray.origin, ray.Direction(), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsScene::Default().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsScene::Default().RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsScene::Default().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers)
{
    return PhysicsScene::Default().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers)
{
    return PhysicsScene::Default().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsScene::Default().OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Ref<Collider>> results,
                                const Quaternion& orientation, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers)
{
    // The results come before the orientation because the orientation has a default value and the
    // span has none.
    return PhysicsScene::Default().OverlapBoxNonAlloc(center, halfExtents, results, orientation, layerMask,
                                                      triggers);
}

} // namespace engine

/*
 * Joins the engine's components to a physics world, one default world plus one for each scene that
 * asks for its own. Simulate copies component state into the world, steps it, writes the body
 * poses back and only then calls handlers for joint breaks and contacts. Components are held
 * through Ref, so dead ones are noticed and dropped at the next SyncTransforms. Queries go through
 * a short-lived PhysicsQuery and have their handles turned back into components; they do not call
 * SyncTransforms themselves.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <utility>

#include "engine/core/CallbackScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactMessenger.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Owns every PhysicsScene that the static functions hand out; callers get references or raw
// pointers that do not keep one alive.
struct Registry {
    std::unique_ptr<PhysicsScene> fallback;
    // By scene handle, in creation order.
    std::vector<std::pair<int, std::unique_ptr<PhysicsScene>>> own;
};

Registry& Scenes()
{
    // Allocated once and never deleted, so the registry and its worlds can still be used while
    // other static objects are being destroyed at exit.
    static auto* registry = new Registry();
    return *registry;
}

auto FindOwn(int handle)
{
    // A linear search that yields own.end() when the handle has no entry. The iterator must be
    // used before anything is added or erased.
    auto& own = Scenes().own;
    return std::find_if(own.begin(), own.end(), [handle](const auto& entry) { return entry.first == handle; });
}

int Depth(const Transform& transform)
{
    // A root has depth 0 and its grandchild depth 2.
    int depth = 0;
    for (const Transform* parent = transform.Parent(); parent != nullptr; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

// Brings each live component's physics up to date and drops the dead ones, in one pass and
// in order; returns whether any were dropped.
template <class T>
bool SyncLive(std::vector<Ref<T>>& components)
{
    // kept marks where the next live entry goes. With [A, dead, B], A stays, B moves to slot 1 and
    // the tail from slot 2 is erased. SyncToPhysics must not register a component of the same
    // kind, since growing the vector would invalidate both iterators.
    auto kept = components.begin();
    for (auto each = components.begin(); each != components.end(); ++each) {
        if (T* component = each->Get()) {
            component->SyncToPhysics();
            if (kept != each) {
                *kept = std::move(*each);
            }
            ++kept;
        }
    }
    const bool dropped = kept != components.end();
    components.erase(kept, components.end());
    return dropped;
}

} // namespace

PhysicsScene::PhysicsScene()
{
    // Gravity and the collision matrix are taken from the global settings as they stand when the
    // scene is created.
    world_.SetGravity(Physics::Gravity());
    world_.SetCollisionMatrix(Physics::CollisionMatrix());
}

PhysicsScene::~PhysicsScene() = default;

PhysicsScene& PhysicsScene::Default()
{
    Registry& scenes = Scenes();
    if (!scenes.fallback) {
        scenes.fallback = std::make_unique<PhysicsScene>();
    }
    return *scenes.fallback;
}

PhysicsScene& PhysicsScene::For(const Scene* scene)
{
    // A null scene, or one without a world of its own, shares the default world.
    if (scene != nullptr) {
        if (auto found = FindOwn(scene->Handle()); found != Scenes().own.end()) {
            return *found->second;
        }
    }
    return Default();
}

PhysicsScene& PhysicsScene::CreateFor(const Scene& scene)
{
    // A second call for the same scene returns the existing world instead of adding a duplicate
    // entry.
    if (auto found = FindOwn(scene.Handle()); found != Scenes().own.end()) {
        return *found->second;
    }
    // The vector may move its entries as it grows, but each PhysicsScene sits on the heap, so
    // references given out earlier stay valid.
    return *Scenes().own.emplace_back(scene.Handle(), std::make_unique<PhysicsScene>()).second;
}

void PhysicsScene::ReleaseFor(const Scene& scene)
{
    if (auto found = FindOwn(scene.Handle()); found != Scenes().own.end()) {
        // Destroys the scene's world, so references from For or CreateFor and pointers from All to
        // it dangle afterwards.
        Scenes().own.erase(found);
    }
}

void PhysicsScene::FollowSceneLoading()
{
    // The initializer of a local static runs once, so repeated calls do not subscribe the handlers
    // again.
    static const bool following = [] {
        SceneManager::SceneActivating().Subscribe([](Scene* scene) {
            if (scene->LocalPhysics() == LocalPhysicsMode::Physics3D) {
                CreateFor(*scene);
            }
        });
        SceneManager::SceneUnloaded().Subscribe([](Scene* scene) { ReleaseFor(*scene); });
        return true;
    }();
    (void)following;
}

std::vector<PhysicsScene*> PhysicsScene::All()
{
    // The default scene comes first and is created here if nothing has used it yet; the others
    // follow in creation order.
    std::vector<PhysicsScene*> all{&Default()};
    for (const auto& entry : Scenes().own) {
        all.push_back(entry.second.get());
    }
    return all;
}

void PhysicsScene::Register(Collider& collider)
{
    colliders_.emplace_back(&collider);
}

void PhysicsScene::Register(Rigidbody& body)
{
    bodies_.emplace_back(&body);
    // The write order holds indices into bodies_, so a new body is not written back until the
    // order is rebuilt.
    writeOrderStale_ = true;
}

void PhysicsScene::Register(Joint& joint)
{
    joints_.emplace_back(&joint);
}

void PhysicsScene::Simulate(float step)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(step > 0.0f)) {
        return;
    }
    const CallbackScope scope;
    SyncTransforms();
    world_.Step(step);
    // Poses are written back before any handler runs, so handlers for breaks and contacts see the
    // transforms as they are after the step.
    WriteBackBodies();
    DeliverJointBreaks();
    ContactMessenger messenger(world_);
    world_.DeliverEvents([&messenger](const ContactPairEvent& event, std::span<const PhysicsContact> contacts) {
        messenger.Send(event, contacts);
    });
}

void PhysicsScene::SyncTransforms()
{
    // Bodies first: colliders read their body's pose, joints need their bodies.
    if (SyncLive(bodies_)) {
        // Dropping a dead body shifts those behind it, so the stored indices would point at the
        // wrong bodies.
        writeOrderStale_ = true;
    }
    SyncLive(colliders_);
    SyncLive(joints_);
}

void PhysicsScene::DeliverJointBreaks()
{
    // Taken first: a handler may destroy the other joints.
    std::vector<std::pair<Ref<Joint>, float>> broken;
    for (const JointBreak& each : world_.Breaks()) {
        broken.emplace_back(dynamic_cast<Joint*>(each.owner), each.force);
    }
    for (const auto& [joint, force] : broken) {
        // An earlier handler in this loop may have destroyed this joint, so it is looked up again
        // just before use.
        if (Joint* live = joint.Get()) {
            live->Break(force);
        }
    }
}

void PhysicsScene::WriteBackBodies()
{
    // Finding the order walks up the parents of each body, so it is reused until the body list,
    // bodiesVersion_ or the count of parent changes differs from what it was built with.
    if (writeOrderStale_ || writeOrderBodiesVersion_ != bodiesVersion_ ||
        writeOrderParentChanges_ != Transform::ParentChanges()) {
        FindWriteOrder();
    }
    for (std::size_t i : writeOrder_) {
        if (Rigidbody* each = bodies_[i].Get()) {
            each->SyncFromPhysics();
        }
    }
}

void PhysicsScene::FindWriteOrder()
{
    // Parents first, so writing a parent does not displace a child written before it.
    depths_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        // Bodies that are gone or have no handle set are left out, so they get no write-back.
        if (Rigidbody* each = bodies_[i].Get(); each != nullptr && each->Handle().IsSet()) {
            // The index is the second half of the pair and so breaks ties in the sort. Depths 1,
            // 0, 1 for bodies 0, 1, 2 give the order 1, 0, 2.
            depths_.emplace_back(Depth(*each->GetTransform()), i);
        }
    }
    // Bodies of one depth keep their order.
    std::sort(depths_.begin(), depths_.end());
    writeOrder_.clear();
    for (const auto& [depth, i] : depths_) {
        writeOrder_.push_back(i);
    }
    writeOrderStale_ = false;
    writeOrderBodiesVersion_ = bodiesVersion_;
    writeOrderParentChanges_ = Transform::ParentChanges();
}

RaycastHit PhysicsScene::ToRaycastHit(const PhysicsHit& hit) const
{
    RaycastHit result;
    result.point = hit.point;
    result.normal = hit.normal;
    result.distance = hit.distance;
    // The handle must still name a live collider, as the result is dereferenced unchecked; queries
    // convert their hits right after finding them. If the owner is not a Collider, only the point,
    // normal and distance are filled in.
    auto* collider = dynamic_cast<Collider*>(world_.Collider(hit.collider)->Owner());
    if (collider != nullptr) {
        result.collider = collider;
        result.rigidbody = collider->AttachedRigidbody();
        // With a rigidbody the hit reports the body's transform, which can belong to a parent of
        // the object that carries the collider.
        result.transform = result.rigidbody ? result.rigidbody->GetTransform() : collider->GetTransform();
    }
    return result;
}

std::vector<Collider*> PhysicsScene::ToColliders(const std::vector<ColliderHandle>& handles) const
{
    std::vector<Collider*> colliders;
    for (ColliderHandle handle : handles) {
        // Colliders whose owner is not a Collider component are skipped, so the result can be
        // shorter than handles.
        if (auto* collider = dynamic_cast<Collider*>(world_.Collider(handle)->Owner())) {
            colliders.push_back(collider);
        }
    }
    return colliders;
}

int PhysicsScene::WriteColliders(const std::vector<ColliderHandle>& handles, std::span<Ref<Collider>> results) const
{
    std::size_t count = 0;
    for (ColliderHandle handle : handles) {
        // Five colliders and three slots give a count of 3. The overlap queries list the oldest
        // first, so the newest are the ones left out. Slots past the count keep their old
        // contents.
        if (count == results.size()) {
            break;
        }
        if (auto* collider = dynamic_cast<Collider*>(world_.Collider(handle)->Owner())) {
            results[count++] = collider;
        }
    }
    return static_cast<int>(count);
}

bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsHit found;
    if (!PhysicsQuery(world_).Raycast(origin, direction, found, maxDistance, layerMask, triggers)) {
        return false;
    }
    hit = ToRaycastHit(found);
    return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    std::vector<PhysicsHit> found;
    PhysicsQuery(world_).RaycastAll(origin, direction, found, maxDistance, layerMask, triggers);
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const PhysicsHit& each : found) {
        hits.push_back(ToRaycastHit(each));
    }
    return hits;
}

int PhysicsScene::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                                  float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    std::vector<PhysicsHit> found;
    PhysicsQuery(world_).RaycastAll(origin, direction, found, maxDistance, layerMask, triggers);
    // The hits are already sorted, so a span that is too short receives the nearest ones.
    std::size_t count = std::min(found.size(), hits.size());
    for (std::size_t i = 0; i < count; ++i) {
        hits[i] = ToRaycastHit(found[i]);
    }
    return static_cast<int>(count);
}

bool PhysicsScene::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsHit found;
    if (!PhysicsQuery(world_).SphereCast(origin, radius, direction, found, maxDistance, layerMask, triggers)) {
        return false;
    }
    hit = ToRaycastHit(found);
    return true;
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers)
{
    std::vector<ColliderHandle> found;
    PhysicsQuery(world_).OverlapSphere(center, radius, found, layerMask, triggers);
    return ToColliders(found);
}

std::vector<Collider*> PhysicsScene::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers)
{
    std::vector<ColliderHandle> found;
    PhysicsQuery(world_).OverlapBox(center, halfExtents, orientation, found, layerMask, triggers);
    return ToColliders(found);
}

int PhysicsScene::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Ref<Collider>> results,
                                        std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    // overlaps_ is a member so that its capacity carries over from one call to the next. Its
    // contents last only until the next query that uses it.
    PhysicsQuery(world_).OverlapSphere(center, radius, overlaps_, layerMask, triggers);
    return WriteColliders(overlaps_, results);
}

int PhysicsScene::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                     std::span<Ref<Collider>> results, const Quaternion& orientation,
                                     std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    PhysicsQuery(world_).OverlapBox(center, halfExtents, orientation, overlaps_, layerMask, triggers);
    return WriteColliders(overlaps_, results);
}

} // namespace engine

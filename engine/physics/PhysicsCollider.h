#pragma once

#include <cstdint>
#include <memory>

#include <LinearMath/btTransform.h>

#include "engine/core/Bounds.h"
#include "engine/physics/ChunkPool.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/Pose.h"

class btCollisionObject;
class btCollisionWorld;
class btCollisionShape;

namespace engine {

class Object;
class PhysicsBody;
class PhysicsWorld;

// One collider of a PhysicsWorld. It is static (placed by its world pose) or rides on a body
// at a pose relative to the body's pivot. A solid collider on a body is a part of the body's
// shape (contacts name it by compound child index); every other collider (static, or a trigger
// on a body) is a Bullet object of its own, so it keeps its own layer, trigger flag and events.
class alignas(64) PhysicsCollider {
public:
    PhysicsCollider(PhysicsWorld& world, ColliderHandle handle, std::uint64_t serial, ColliderGeometry geometry,
                    const Pose& worldPose, const Vector3& scale);
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    ColliderHandle Handle() const { return handle_; }
    // Creation order within the world; orders pairs and query results.
    std::uint64_t Serial() const { return serial_; }
    PhysicsWorld& World() const { return world_; }
    // Whatever stands for this collider outside the world (its component); not owned.
    Object* Owner() const { return owner_; }
    void SetOwner(Object* owner) { owner_ = owner; }

    const ColliderGeometry& Geometry() const { return geometry_; }
    // Rebuilds the shape; the collider's pairs go on.
    void SetGeometry(ColliderGeometry geometry);
    const Vector3& Scale() const { return scale_; }
    void SetScale(const Vector3& scale);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    bool IsTrigger() const { return trigger_; }
    // Ends the collider's pairs without an exit; what still overlaps enters afresh.
    void SetTrigger(bool trigger);
    bool IsEnabled() const { return enabled_; }
    // Disabling ends the collider's pairs without an exit and takes it out of queries.
    void SetEnabled(bool enabled);

    BodyHandle AttachedBody() const { return body_; }
    // Rides on body at localPose (relative to the body's pivot) from now on.
    void AttachToBody(BodyHandle body, const Pose& localPose);
    // Static at worldPose from now on.
    void MakeStatic(const Pose& worldPose);
    // For a static collider the world pose, for an attached one the pose relative to its body.
    void SetPose(const Pose& pose);
    Pose WorldPose() const;
    Pose LocalPose() const { return localPose_; }

    // Axis-aligned bounds of the shape in world space (a point at the pose without a shape).
    Bounds WorldBounds() const;
    // The point of the collider nearest to point; point itself when it is inside.
    Vector3 ClosestPoint(const Vector3& point) const;

    // For the world and bodies: the Bullet shape (null for a hull without points), its pose
    // relative to the collider's frame, and whether it takes part in the simulation now.
    btCollisionShape* Shape() const { return shape_.get(); }
    Pose ShapeOffset() const;
    bool IsActive() const { return enabled_ && shape_ != nullptr; }
    // The body this collider's own Bullet object rides on, if any.
    const PhysicsBody* AttachedBodyObject() const { return bodyObject_; }
    // Moves the own Bullet object (static or riding trigger) to the collider's current pose.
    void PlaceObject();
    // The same for a riding one, given its body's pivot transform and the Bullet world.
    void PlaceOn(const btTransform& bodyPivot, btCollisionWorld& dynamics);
    // Takes the collider out of the Bullet world, or puts it back as its settings say.
    void Withdraw();
    void Insert();
    // A riding collider whose body is destroyed stays where it is, as a static one.
    void OnBodyDestroyed();
    // Re-registers the own Bullet object when the collision matrix changed its filter.
    void RefreshFilter();
    // For contact delivery: the owner's version of its listeners when it had none, so the
    // owner need not be asked again until it changes (0: not known).
    std::uint64_t SilentAt() const { return silentAt_; }
    void SetSilentAt(std::uint64_t version) { silentAt_ = version; }

private:
    enum class Placement : std::uint8_t { None, OwnObject, BodyPart };

    Pose ShapeWorldPose() const;
    void RefreshShapeOnBody();
    PhysicsBody* FindBody() const;
    void SetBody(BodyHandle body);
    void InsertOwnObject();
    void MoveObjectTo(const btTransform& transform, btCollisionWorld& dynamics);
    // Applies change with the collider out of the Bullet world.
    template <class Change>
    void Rebuild(Change&& change);

    // What each step reads per collider (filtering, gathering and delivering contacts, placing
    // a riding object) comes first, on the object's first two cache lines.
    Object* owner_ = nullptr;
    // Looked up once: a body about to go tells its riders first (OnBodyDestroyed).
    PhysicsBody* bodyObject_ = nullptr;
    ChunkPool<btCollisionObject>::Ptr object_;
    std::uint64_t serial_;
    std::uint64_t silentAt_ = 0;
    ColliderHandle handle_;
    Placement placement_ = Placement::None;
    bool trigger_ = false;
    bool enabled_ = true;
    // The shape's pose relative to the body's pivot, for placing a riding object each step.
    btTransform shapeOnBody_;

    PhysicsWorld& world_;
    ColliderGeometry geometry_;
    Vector3 scale_;
    int layer_ = 0;
    BodyHandle body_;
    Pose localPose_;
    Pose worldPose_;
    // Shared with the world's other colliders of the same primitive and size.
    std::shared_ptr<btCollisionShape> shape_;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ContactListeners.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/Pose.h"

namespace engine {

class PhysicsCollider;
class PhysicsScene;
class Rigidbody;

// The base of the collider components. A collider takes part in its scene's physics while it
// is enabled and its object is active. It moves with the nearest rigid body on its object or
// above it (and stays its own collider, with its own events), or is static when there is none.
// Its shape follows the object's lossy scale. Disabling it ends its contacts without exits.
class Collider : public Component {
public:
    ~Collider() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsTrigger() const { return isTrigger_; }
    // Switching ends the collider's contacts without exits; what still overlaps enters afresh.
    void SetIsTrigger(bool isTrigger);

    // The rigid body it moves with, or null.
    Rigidbody* AttachedRigidbody() const { return body_.Get(); }
    // World bounds; a point at the transform while it takes no part in the physics.
    Bounds GetBounds() const;
    // The nearest point of the collider to position; position itself when it is inside or
    // when the collider takes no part in the physics.
    Vector3 ClosestPoint(const Vector3& position) const;

    // For the physics: brings the physics side up to date with the transform, the layer and
    // the body above it. Called before each step.
    void SyncToPhysics();
    // For the physics: the behaviours its contacts go to.
    const std::shared_ptr<const ContactListeners::List>& Listeners() { return listeners_.Of(*this); }
    bool HasListeners() { return listeners_.AnyOf(*this); }

    void Fields(FieldVisitor& v) override;

protected:
    Collider() = default;

    // The shape in the object's frame before scale.
    virtual ColliderGeometry Geometry() const = 0;
    // Call after anything Geometry() reads has changed.
    void GeometryChanged();
    // Whether the shape differs from the one the physics has. A shape whose Geometry() is
    // costly and changes only through GeometryChanged() may answer false.
    virtual bool GeometryDiffers(const ColliderGeometry& given) const;
    PhysicsCollider* Physical() const;
    // The physics side while it takes part (enabled and active), else null.
    PhysicsCollider* Participating() const;

private:
    void Attached() override;
    void ActivityChanged() override;
    void RunDestroyHandlers() override;

    void UpdateParticipation();
    void Join();
    void Leave();
    // The nearest rigid body at or above this object that takes part in the physics.
    Rigidbody* FindBody() const;
    // Whether the collider may ride on another body: the scene's body set changed, or a
    // transform from here up was given a new parent or scale, since the last sync.
    bool HierarchyChanged() const;
    // Whether nothing that places the collider changed since the last sync: the scene's body
    // set, the parents and scales from here up and, below its body, the local poses.
    bool Unmoved() const;
    void RememberHierarchy();
    void SyncAttachment(PhysicsCollider& physical);
    // Templates and clones write the members straight (through Fields), after the physics
    // side was made; like a moved transform, that reaches the physics at the next sync.
    void CatchUp();
    bool WantsToTakePart() const;

    bool enabled_ = true;
    bool isTrigger_ = false;
    // Whether Fields may have written the members since the last catch-up.
    bool fieldsVisited_ = true;

    // Its object's transform (fixed for life), kept: each step reads it.
    Transform* transform_ = nullptr;
    Ref<PhysicsScene> scene_;
    ColliderHandle handle_;
    Ref<Rigidbody> body_;

    // What the last sync saw: the transform clock (0 before the first sync), the count of
    // layer changes when the layer was handed on, how many transforms from here up place the
    // collider relative to its body (all without one), the scene's body set, and the pose
    // (world, or relative to the body) and scale given to the physics.
    std::uint64_t syncedAt_ = 0;
    std::uint64_t layerChangesSeen_ = 0;
    std::size_t placedBy_ = 0;
    std::uint64_t bodiesVersion_ = 0;
    Pose pose_;
    Vector3 scale_;
    ContactListeners listeners_;
};

} // namespace engine

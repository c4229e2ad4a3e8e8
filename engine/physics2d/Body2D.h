#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

class b2Body;

namespace engine {

class PhysicsScene2D;
class Rigidbody2D;
class Transform;

// The Box2D body of a Rigidbody2D, or the static one of a collider that has none, kept in
// step with its transform's x, y and z-rotation: before a step the body takes up a pose that
// other code gave the transform, after it the transform takes up the body's pose.
class Body2D {
public:
    // Static, at the transform's pose; the rigidbody (null for a collider's own) sets the rest.
    Body2D(PhysicsScene2D& scene, Transform& transform, Rigidbody2D* rigidbody);
    ~Body2D();
    Body2D(const Body2D&) = delete;
    Body2D& operator=(const Body2D&) = delete;

    static Body2D& Of(b2Body& body);

    b2Body& Handle() const { return *body_; }
    PhysicsScene2D& Scene() const { return scene_; }
    Rigidbody2D* GetRigidbody() const { return rigidbody_; }

    // Teleports the body (and wakes it) when the transform moved since the last sync.
    void ReadTransformIfMoved();
    // The transform's z is kept; its rotation becomes a pure turn about z.
    void WriteTransform();

private:
    void RememberTransform();

    PhysicsScene2D& scene_;
    Transform& transform_;
    Rigidbody2D* rigidbody_;
    b2Body* body_;
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
};

} // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/CollisionDetectionMode2D.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/RigidbodyType2D.h"

namespace engine {

class Body2D;
class Collider2D;
class FieldVisitor;

// A 2D body in its scene's world, made when the component is enabled (at its transform's
// pose) and removed when it is disabled. It carries the colliders on its object and below
// it, down to the next body; its mass is spread over their areas. The world moves it in
// each step and writes its x, y and z-rotation to the transform.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    // The transform's while disabled.
    Vector2 Position() const;
    // Moves the body at once, and the transform after the next step.
    void SetPosition(const Vector2& position);
    // Zero while disabled, where setting it does nothing.
    Vector2 Velocity() const;
    void SetVelocity(const Vector2& velocity);
    // At the centre of mass, for the next step; does nothing while disabled.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D bodyType);
    // At least 0.0001 in effect.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Linear damping; at least 0 in effect.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float gravityScale);
    CollisionDetectionMode2D CollisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;

    bool Simulated() const { return body_ != nullptr && IsActiveAndEnabled(); }
    void ApplySettings();
    void ApplyMass();
    // The colliders whose carrier changed, moved to where they now belong.
    void MoveMisplacedColliders(const std::vector<Collider2D*>& colliders);

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float gravityScale_ = 1.0f;
    CollisionDetectionMode2D collisionDetectionMode_ = CollisionDetectionMode2D::Discrete;
    std::unique_ptr<Body2D> body_;
};

} // namespace engine

/*
 * Ties one Box2D body to one transform and copies poses both ways. The synced pose is the
 * transform's pose at the last exchange, and comparing against it tells a move by other code from
 * the body's own motion.
 */
#include "engine/physics2d/Body2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/Transform.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/PhysicsScene2D.h"

namespace engine {

Body2D::Body2D(PhysicsScene2D& scene, Transform& transform, Rigidbody2D* rigidbody)
    : scene_(scene), transform_(transform), rigidbody_(rigidbody)
{
    b2BodyDef definition;
    definition.position = ToB2(Vector2(transform.Position()));
    definition.angle = ZRadians(transform.Rotation());
    // Of reads this pointer back, so the object must stay at its address while the body exists.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = scene.World().CreateBody(&definition);
    RememberTransform();
}

// Box2D destroys the fixtures still on a body along with it, so pointers to them end here.
Body2D::~Body2D() { scene_.World().DestroyBody(body_); }

Body2D& Body2D::Of(b2Body& body) { return *reinterpret_cast<Body2D*>(body.GetUserData().pointer); }

void Body2D::ReadTransformIfMoved()
{
    const Vector3 position = transform_.Position();
    const Quaternion rotation = transform_.Rotation();
    if (position.Equals(syncedPosition_) && rotation.Equals(syncedRotation_)) {
        return;
    }
    // A change of z or a tilt also counts as a move, though only x, y and the z-turn reach the
    // body.
    body_->SetTransform(ToB2(Vector2(position)), ZRadians(rotation));
    if (body_->GetType() != b2_staticBody) {
        body_->SetAwake(true);
    }
    syncedPosition_ = position;
    syncedRotation_ = rotation;
}

void Body2D::WriteTransform()
{
    const b2Vec2& position = body_->GetPosition();
    transform_.SetPositionAndRotation(Vector3(position.x, position.y, transform_.Position().z),
                                      FromZRadians(body_->GetAngle()));
    // Reads the pose back from the transform, so rounding in its setter does not pass for a move
    // at the next read.
    RememberTransform();
}

void Body2D::RememberTransform()
{
    syncedPosition_ = transform_.Position();
    syncedRotation_ = transform_.Rotation();
}

} // namespace engine

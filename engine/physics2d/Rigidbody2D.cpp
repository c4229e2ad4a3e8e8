/*
 * Holds the settings as fields and applies them to a Box2D body that exists only while the
 * component is enabled. Setters store first and the apply methods return early without a body, so
 * values set while disabled take effect in OnEnable. Enabling and disabling both change which body
 * should carry the colliders, so each ends by moving the misplaced ones.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

PENMARROW_REGISTER_COMPONENT(engine::Rigidbody2D);

namespace engine {

namespace {

// Keeps the mass above zero, where Box2D would put 1 kg in its place.
constexpr float kMinimumMass = 0.0001f;

b2BodyType Box2DTypeOf(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    // Dynamic shares the last return with any value outside the enum.
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

} // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() = default;

Vector2 Rigidbody2D::Position() const
{
    return body_ != nullptr ? FromB2(body_->Handle().GetPosition()) : Vector2(GetTransform()->Position());
}

void Rigidbody2D::SetPosition(const Vector2& position)
{
    if (body_ != nullptr) {
        body_->Handle().SetTransform(ToB2(position), body_->Handle().GetAngle());
        // SetTransform does not wake a sleeping body, and the world writes back only awake ones,
        // so without this the transform would keep the old position.
        body_->Handle().SetAwake(true);
    }
}

Vector2 Rigidbody2D::Velocity() const
{
    return body_ != nullptr ? FromB2(body_->Handle().GetLinearVelocity()) : Vector2::zero;
}

void Rigidbody2D::SetVelocity(const Vector2& velocity)
{
    if (body_ != nullptr) {
        body_->Handle().SetLinearVelocity(ToB2(velocity));
    }
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode)
{
    if (body_ == nullptr) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // An impulse of 10 on a mass of 2 adds 5 to the speed at once; a force of 10 over a 0.02 s
        // step adds 0.1. Both wake the body.
        body_->Handle().ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body_->Handle().ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D bodyType)
{
    bodyType_ = bodyType;
    ApplySettings();
}

void Rigidbody2D::SetMass(float mass)
{
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag)
{
    drag_ = drag;
    ApplySettings();
}

void Rigidbody2D::SetGravityScale(float gravityScale)
{
    gravityScale_ = gravityScale;
    ApplySettings();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode)
{
    collisionDetectionMode_ = mode;
    ApplySettings();
}

void Rigidbody2D::Fields(FieldVisitor& v)
{
    v.Field("bodyType", bodyType_);
    v.Field("mass", mass_);
    v.Field("drag", drag_);
    v.Field("gravityScale", gravityScale_);
    v.Field("collisionDetectionMode", collisionDetectionMode_);
}

void Rigidbody2D::OnEnable()
{
    // The world is chosen here, once per enabling, so the body stays in it if the scene gets its
    // own world later.
    body_ = std::make_unique<Body2D>(Physics2D::PhysicsSceneOf(GetGameObject()->GetScene()), *GetTransform(), this);
    ApplySettings();
    MoveMisplacedColliders(GetComponentsInChildren<Collider2D>());
}

void Rigidbody2D::OnDisable()
{
    // Gathered first, since detaching during the walk could remove the fixture whose next link is
    // needed. A collider with several fixtures is listed once for each.
    std::vector<Collider2D*> carried;
    for (b2Fixture* fixture = body_->Handle().GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        carried.push_back(&Collider2D::Of(*fixture));
    }
    for (Collider2D* collider : carried) {
        collider->Detach();
    }
    // Simulated() is false from here on, before the colliders look for where they now belong.
    body_.reset();
    MoveMisplacedColliders(carried);
}

void Rigidbody2D::ApplySettings()
{
    if (body_ == nullptr) {
        return;
    }
    b2Body& body = body_->Handle();
    // Comes before ApplyMass, which reads the type back from the body. A change of type also makes
    // Box2D recompute the mass from the fixtures, so mass_ has to be applied again.
    body.SetType(Box2DTypeOf(bodyType_));
    body.SetLinearDamping(std::max(drag_, 0.0f));
    body.SetGravityScale(gravityScale_);
    body.SetBullet(collisionDetectionMode_ == CollisionDetectionMode2D::Continuous);
    ApplyMass();
}

void Rigidbody2D::ApplyMass()
{
    if (body_ == nullptr || body_->Handle().GetType() != b2_dynamicBody) {
        return;
    }
    b2Body& body = body_->Handle();
    // Starts again from the fixtures' densities, so repeated calls do not scale an already scaled
    // inertia. If they give mass 4 and inertia 2 and mass_ is 1, the inertia becomes 2 * 1 / 4 =
    // 0.5.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const float mass = std::max(mass_, kMinimumMass);
    // The inertia about the origin grows with the mass at a fixed shape.
    data.I = data.mass > 0.0f ? data.I * mass / data.mass : 0.0f;
    data.mass = mass;
    body.SetMassData(&data);
}

void Rigidbody2D::MoveMisplacedColliders(const std::vector<Collider2D*>& colliders)
{
    for (Collider2D* collider : colliders) {
        if (collider->Live() && collider->Misplaced()) {
            collider->Detach();
            collider->Attach();
        }
    }
}

} // namespace engine

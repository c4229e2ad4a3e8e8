/*
 * Puts a collider's fixture on a body and takes it off again. Attach picks the host, a simulated
 * rigidbody or a static body of its own, and the subclass's CreateFixture adds the shape there.
 * Detach undoes this, and Rebuild runs both without telling the contact tracker. Only OnDisable
 * makes the tracker forget the collider, which is why scene_ outlives Detach.
 */
#include "engine/physics2d/Collider2D.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapePose2D.h"

namespace engine {

namespace {
constexpr float kFriction = 0.4f;
} // namespace

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() = default;

void Collider2D::SetIsTrigger(bool isTrigger)
{
    isTrigger_ = isTrigger;
    if (fixture_ != nullptr) {
        fixture_->SetSensor(isTrigger);
    }
}

void Collider2D::SetOffset(const Vector2& offset)
{
    offset_ = offset;
    Rebuild();
}

Collider2D& Collider2D::Of(b2Fixture& fixture) { return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer); }

void Collider2D::Fields(FieldVisitor& v)
{
    v.Field("isTrigger", isTrigger_);
    v.Field("offset", offset_);
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable()
{
    if (scene_ != nullptr) {
        Detach();
        // Comes after Detach, because Box2D ends the fixture's contacts while destroying it.
        scene_->Contacts().Forget(*this);
        scene_ = nullptr;
    }
}

void Collider2D::Rebuild()
{
    // Without a fixture the new values simply wait for the next Attach.
    if (fixture_ != nullptr) {
        Detach();
        Attach();
    }
}

bool Collider2D::Live() const
{
    return IsActiveAndEnabled() && GetGameObject()->ActiveInHierarchy() && !BeingDestroyed();
}

void Collider2D::Attach()
{
    Rigidbody2D* rigidbody = FindRigidbody();
    if (rigidbody == nullptr) {
        ownBody_ =
            std::make_unique<Body2D>(Physics2D::PhysicsSceneOf(GetGameObject()->GetScene()), *GetTransform(), nullptr);
    }
    Body2D& host = rigidbody != nullptr ? *rigidbody->body_ : *ownBody_;
    // PoseOn measures against the host, so the host must first take up its transform's current
    // pose.
    host.ReadTransformIfMoved();
    b2FixtureDef definition;
    definition.density = 1.0f;
    definition.friction = kFriction;
    definition.isSensor = isTrigger_;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = CreateFixture(host.Handle(), definition, PoseOn(host.Handle()));
    rigidbody_ = rigidbody;
    scene_ = &host.Scene();
    if (rigidbody != nullptr) {
        // Box2D recomputes a body's mass when a fixture with density is added, so the rigidbody's
        // mass is applied afterwards.
        rigidbody->ApplyMass();
    }
}

ShapePose2D Collider2D::PoseOn(const b2Body& host) const
{
    const Transform& transform = *GetTransform();
    const Vector3 center = transform.TransformPoint(Vector3(offset_.x, offset_.y, 0.0f));
    const Vector3 scale = transform.LossyScale();
    // With an unturned host at x 5 and the centre at world x 7, the local x is 2. The angle is
    // likewise the difference of the two turns.
    return {FromB2(host.GetLocalPoint(ToB2(Vector2(center)))), ZRadians(transform.Rotation()) - host.GetAngle(),
            Vector2(std::abs(scale.x), std::abs(scale.y))};
}

void Collider2D::Detach()
{
    if (fixture_ == nullptr) {
        return;
    }
    // The fixture goes before ownBody_, whose destruction would free it and leave fixture_
    // dangling.
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    ownBody_.reset();
    if (Rigidbody2D* rigidbody = rigidbody_.Get()) {
        rigidbody->ApplyMass();
    }
    rigidbody_.Reset();
}

// For a static collider both sides are null, so it counts as well placed until a simulated
// rigidbody appears.
bool Collider2D::Misplaced() const { return fixture_ == nullptr || FindRigidbody() != rigidbody_.Get(); }

Rigidbody2D* Collider2D::FindRigidbody() const
{
    for (Rigidbody2D* rigidbody : GetComponentsInParent<Rigidbody2D>()) {
        // Rigidbodies that are not simulated are passed over, so one further up can carry the
        // collider.
        if (rigidbody->Simulated()) {
            return rigidbody;
        }
    }
    return nullptr;
}

} // namespace engine

/*
 * Joins a Box2D world to its contact listener and to the engine's transforms. Simulate walks the
 * body list before and after the Box2D step, and hands out events only after the second walk.
 * Handlers therefore see updated transforms and can destroy objects while no body list is being
 * walked.
 */
#include "engine/physics2d/PhysicsScene2D.h"

#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/ProgrammingError.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Box2DMath.h"
#include "engine/physics2d/ContactDelivery2D.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
} // namespace

PhysicsScene2D::PhysicsScene2D()
    : contacts_(std::make_unique<ContactTracker2D>()),
      // Each step sets the gravity in force then.
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f)))
{
    // Box2D keeps just this raw pointer. contacts_ is declared before world_, so it is destroyed
    // after it.
    world_->SetContactListener(contacts_.get());
}

PhysicsScene2D::~PhysicsScene2D() = default;

void PhysicsScene2D::Simulate(float step)
{
    // The negated comparison also rejects NaN, and isfinite rejects infinity.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        throw ProgrammingError("a 2D physics step must be a positive number of seconds, not " + std::to_string(step));
    }
    ReadMovedTransforms();
    world_->SetGravity(ToB2(Physics2D::Gravity()));
    world_->Step(step, kVelocityIterations, kPositionIterations);
    WriteMovedTransforms();
    ContactDelivery2D::Deliver(contacts_->TakeEvents());
}

void PhysicsScene2D::ReadMovedTransforms()
{
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        Body2D::Of(*body).ReadTransformIfMoved();
    }
}

void PhysicsScene2D::WriteMovedTransforms()
{
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody && body->IsAwake()) {
            Body2D::Of(*body).WriteTransform();
        }
    }
}

} // namespace engine

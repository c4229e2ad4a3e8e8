/*
 * Forwards each 2D contact callback to the matching event, adding the collider resolved on waking.
 * Trigger enter and exit are also logged before their events are raised, so the log line precedes
 * whatever the subscribers do.
 */
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast2D.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

std::string NameOf(const engine::Component* component)
{
    // Lets a log line be built even when either collider is null.
    return component != nullptr ? component->Name() : "null";
}

} // namespace

void CollisionEventHandlersBroadcast2D::Initialize()
{
    // A collider already held is kept, so calling this again does not replace it.
    if (!_collider.IsSet()) {
        _collider = GetComponent<engine::Collider2D>();
    }
}

void CollisionEventHandlersBroadcast2D::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    OnCollisionEnterHandler2D.Raise(collision, _collider.Get());
}

void CollisionEventHandlersBroadcast2D::OnCollisionExit2D(const engine::Collision2D& collision)
{
    OnCollisionExitHandler2D.Raise(collision, _collider.Get());
}

void CollisionEventHandlersBroadcast2D::OnTriggerEnter2D(engine::Collider2D* other)
{
    LogTrigger("OnTriggerEnter", other);
    OnTriggerEnterHandler2D.Raise(other, _collider.Get());
}

void CollisionEventHandlersBroadcast2D::OnTriggerStay2D(engine::Collider2D* other)
{
    // Not logged, unlike enter and exit: a stay repeats for as long as the overlap lasts.
    OnTriggerStayHandler2D.Raise(other, _collider.Get());
}

void CollisionEventHandlersBroadcast2D::OnTriggerExit2D(engine::Collider2D* other)
{
    LogTrigger("OnTriggerExit", other);
    OnTriggerExitHandler2D.Raise(other, _collider.Get());
}

void CollisionEventHandlersBroadcast2D::LogTrigger(const char* callback, const engine::Collider2D* other) const
{
    // Colliders named Ball and Floor give "[CollisionEventHandler2DsBroadcast] OnTriggerEnter:
    // Ball , self: Floor".
    Utilities::LoggerProxy::Log("[CollisionEventHandler2DsBroadcast] " + std::string(callback) + ": " + NameOf(other) +
                                " , self: " + NameOf(_collider.Get()));
}

void CollisionEventHandlersBroadcast2D::Fields(engine::FieldVisitor& v)
{
    v.Field("_collider", _collider);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::CollisionEventHandlersBroadcast2D);

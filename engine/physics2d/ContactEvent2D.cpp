/*
 * Turns one event stored in first/second order into the mirrored view each of the two receivers
 * gets.
 */
#include "engine/physics2d/ContactEvent2D.h"

namespace engine {

Collision2D ContactEvent2D::CollisionFor(bool toFirst) const
{
    Collision2D collision;
    collision.collider = toFirst ? second : first;
    collision.otherCollider = toFirst ? first : second;
    collision.rigidbody = toFirst ? secondBody : firstBody;
    collision.otherRigidbody = toFirst ? firstBody : secondBody;
    collision.relativeVelocity = toFirst ? secondVelocity - firstVelocity : firstVelocity - secondVelocity;
    // The stored normal already points toward second, so only first needs it flipped.
    const Vector2 towardReceiver = toFirst ? -normal : normal;
    for (const Vector2& point : points) {
        collision.contacts.push_back({point, towardReceiver});
    }
    return collision;
}

} // namespace engine

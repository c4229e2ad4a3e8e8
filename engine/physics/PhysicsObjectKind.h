#pragma once

namespace engine {

// Stored as the user index of every Bullet object the world creates; its user pointer is the
// PhysicsBody or the PhysicsCollider it stands for.
enum class PhysicsObjectKind { Body = 1, Collider = 2 };

} // namespace engine

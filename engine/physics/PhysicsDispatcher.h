#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

// Decides which broadphase pairs get a narrow phase. Unlike Bullet's default it lets two
// static or kinematic objects meet (triggers with statics, kinematic with kinematic or static),
// skips only pairs that cannot report anything: two solid colliders with no body, two parts of
// one body, or two sleeping bodies.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    explicit PhysicsDispatcher(btCollisionConfiguration* configuration);

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

} // namespace engine

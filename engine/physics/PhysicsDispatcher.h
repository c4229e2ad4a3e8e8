#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine {

// Decides which broadphase pairs get a narrow phase. Unlike Bullet's default it lets two
// static or kinematic objects meet (triggers with statics, kinematic with kinematic or static):
// only two sleeping bodies are skipped. Colliders without a body of their own count as awake,
// so a static trigger keeps seeing what rests in it. Which pairs exist at all is up to the
// PhysicsPairFilter.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    explicit PhysicsDispatcher(btCollisionConfiguration* configuration);

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

} // namespace engine

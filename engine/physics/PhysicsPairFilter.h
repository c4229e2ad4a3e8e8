#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Which objects may become a broadphase pair: those whose groups and masks admit each other,
// unless they can never report anything together: two solid colliders without a body, or two
// parts of one body (a body and the triggers riding on it).
class PhysicsPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

} // namespace engine

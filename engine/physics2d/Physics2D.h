#pragma once

#include "engine/core/Vector2.h"

namespace engine {

class PhysicsScene2D;
class Scene;

// The 2D physics settings and worlds. A scene's bodies live in its own world once it has
// asked for one, otherwise in the default world. The application steps the default world
// from the frame loop's simulation hook while Physics::AutoSimulation() is on.
class Physics2D {
public:
    // For every world; (0, -9.81) unless set.
    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);

    static PhysicsScene2D& DefaultPhysicsScene();
    // One step of the default world.
    static void Simulate(float step);

    // The scene's own world, made on the first call; ask before the scene has bodies.
    static PhysicsScene2D& GetOrCreatePhysicsScene(const Scene& scene);
    // The world the scene's bodies live in; the default one for no scene.
    static PhysicsScene2D& PhysicsSceneOf(const Scene* scene);
};

} // namespace engine

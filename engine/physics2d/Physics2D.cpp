/*
 * Keeps gravity and the worlds in one shared state, built on first use. A scene is matched to its
 * own world by handle, and one without an entry falls back to the default world. Looking a world
 * up does not create it; only GetOrCreatePhysicsScene adds entries.
 */
#include "engine/physics2d/Physics2D.h"

#include <map>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics2d/PhysicsScene2D.h"

namespace engine {

namespace {

struct Worlds {
    Vector2 gravity{0.0f, -9.81f};
    PhysicsScene2D defaultScene;
    // By scene handle.
    std::map<int, std::unique_ptr<PhysicsScene2D>> ofScenes;
};

// Never freed, like the scenes whose objects may still hold bodies at exit.
Worlds& State()
{
    static auto* worlds = new Worlds();
    return *worlds;
}

} // namespace

Vector2 Physics2D::Gravity() { return State().gravity; }

void Physics2D::SetGravity(const Vector2& gravity) { State().gravity = gravity; }

PhysicsScene2D& Physics2D::DefaultPhysicsScene() { return State().defaultScene; }

void Physics2D::Simulate(float step) { DefaultPhysicsScene().Simulate(step); }

PhysicsScene2D& Physics2D::GetOrCreatePhysicsScene(const Scene& scene)
{
    // A new handle gets a null slot here, filled just below. Later insertions leave the returned
    // world where it is, as it lives on the heap.
    std::unique_ptr<PhysicsScene2D>& world = State().ofScenes[scene.Handle()];
    if (world == nullptr) {
        world = std::make_unique<PhysicsScene2D>();
    }
    return *world;
}

PhysicsScene2D& Physics2D::PhysicsSceneOf(const Scene* scene)
{
    Worlds& worlds = State();
    if (scene != nullptr) {
        if (const auto found = worlds.ofScenes.find(scene->Handle()); found != worlds.ofScenes.end()) {
            return *found->second;
        }
    }
    return worlds.defaultScene;
}

} // namespace engine

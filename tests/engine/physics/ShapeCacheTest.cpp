/*
 * Checks when colliders in a world share one collision shape, by comparing shape pointers.
 * Primitives share if their kind, axis and scaled size agree, while convex hulls get a shape each.
 * The second test follows a shared shape through rescaling and the destruction of its holders,
 * using world bounds to see that the remaining ones are unharmed.
 */
#include "engine/physics/ShapeCache.h"

#include <gtest/gtest.h>

#include "engine/core/MathExpect.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

const Pose kOrigin{};

// Gives the raw shape pointer, which serves for identity checks while the collider is alive.
btCollisionShape* ShapeOf(const PhysicsWorld& world, ColliderHandle handle)
{
    return world.Collider(handle)->Shape();
}

} // namespace

TEST(ShapeCache, PrimitivesOfOneScaledSizeShareAShapeAndOthersDoNot)
{
    PhysicsWorld world;
    struct Case {
        const char* what;
        ColliderGeometry a;
        Vector3 scaleA;
        ColliderGeometry b;
        Vector3 scaleB;
        bool shared;
    };
    // Size counts after scaling: {0.5, 1, 1.5} scaled by 2 is {1, 2, 3} and shares with the plain
    // box of that size. A differing centre does not prevent sharing, whereas a differing capsule
    // axis does.
    const std::vector<Case> cases = {
        {"boxes of one size", ColliderGeometry::Box({1, 2, 3}), Vector3::one, ColliderGeometry::Box({1, 2, 3}),
         Vector3::one, true},
        {"a box scaled to another's size", ColliderGeometry::Box({1, 2, 3}), Vector3::one,
         ColliderGeometry::Box({0.5f, 1, 1.5f}), {2, 2, 2}, true},
        {"a box only its centre apart", ColliderGeometry::Box({1, 1, 1}), Vector3::one,
         ColliderGeometry::Box({1, 1, 1}, {0, 3, 0}), Vector3::one, true},
        {"boxes of two sizes", ColliderGeometry::Box({1, 2, 3}), Vector3::one, ColliderGeometry::Box({1, 2, 3}),
         {1, 1, 2}, false},
        {"spheres of one radius", ColliderGeometry::Sphere(0.5f), Vector3::one, ColliderGeometry::Sphere(0.5f),
         Vector3::one, true},
        {"a sphere and a box", ColliderGeometry::Sphere(0.5f), Vector3::one, ColliderGeometry::Box(Vector3::one),
         Vector3::one, false},
        {"capsules along two axes", ColliderGeometry::Capsule(0.5f, 2, 1), Vector3::one,
         ColliderGeometry::Capsule(0.5f, 2, 0), Vector3::one, false},
        {"capsules of one size", ColliderGeometry::Capsule(0.5f, 2, 2), Vector3::one,
         ColliderGeometry::Capsule(0.5f, 2, 2), Vector3::one, true},
        {"hulls of the same points", ColliderGeometry::ConvexMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
         Vector3::one, ColliderGeometry::ConvexMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector3::one,
         false},
    };
    for (const Case& each : cases) {
        ColliderHandle a = world.CreateCollider(each.a, kOrigin, each.scaleA);
        ColliderHandle b = world.CreateCollider(each.b, kOrigin, each.scaleB);
        // Both colliders are still alive here, so equal pointers do mean one shared shape and not
        // an address used again. They are destroyed afterwards, so the next case starts without
        // them.
        EXPECT_EQ(ShapeOf(world, a) == ShapeOf(world, b), each.shared) << each.what;
        world.DestroyCollider(a);
        world.DestroyCollider(b);
    }
}

TEST(ShapeCache, SharedShapeLivesWhileAnyColliderHoldsItAndRescalingLeavesTheOthersAlone)
{
    PhysicsWorld world;
    const ColliderGeometry box = ColliderGeometry::Box({2, 2, 2});
    ColliderHandle first = world.CreateCollider(box, kOrigin);
    ColliderHandle second = world.CreateCollider(box, kOrigin);
    ColliderHandle third = world.CreateCollider(box, kOrigin);

    // Scaling must move the second collider to another shape instead of changing the shared one:
    // its bounds grow to 2 * 2 = 4 while the first stays at 2.
    world.Collider(second)->SetScale({2, 2, 2});
    EXPECT_NE(ShapeOf(world, first), ShapeOf(world, second));
    EXPECT_TRUE(Near(world.Collider(first)->WorldBounds().Size(), {2, 2, 2}));
    EXPECT_TRUE(Near(world.Collider(second)->WorldBounds().Size(), {4, 4, 4}));

    world.DestroyCollider(first);
    EXPECT_TRUE(Near(world.Collider(third)->WorldBounds().Size(), {2, 2, 2})) << "the survivor still has its shape";
    // The third was the last collider of this size, as the second has held a scaled shape since
    // its rescaling.
    world.DestroyCollider(third);

    // Made afresh once the last holder is gone, not found as a dead entry.
    ColliderHandle again = world.CreateCollider(box, kOrigin);
    ASSERT_NE(ShapeOf(world, again), nullptr);
    EXPECT_TRUE(Near(world.Collider(again)->WorldBounds().Size(), {2, 2, 2}));
}

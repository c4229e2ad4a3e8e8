/*
 * Hands out collision shapes, reusing a live one when type and dimensions match bit for bit.
 * ShapeFor builds the shape first, because the key is read off the finished shape, then returns
 * the stored twin or registers the new one. The map holds weak pointers and a shared shape's
 * deleter points back at the cache, so the cache must outlive the shapes it shares.
 */
#include "engine/physics/ShapeCache.h"

#include <bit>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/ColliderGeometry.h"

namespace engine {

bool ShapeCache::Shareable(const btCollisionShape& shape)
{
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

ShapeCache::Key ShapeCache::KeyOf(const btCollisionShape& shape)
{
    Key key;
    key.type = shape.getShapeType();
    // Bit patterns order strictly in the map even for NaN, and no tolerance applies: a sphere of
    // radius 0.5 gives {0x3F000000, 0, 0, 0}.
    const auto bits = [](btScalar value) { return std::bit_cast<std::uint32_t>(value); };
    switch (key.type) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3& half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
        key.dimensions = {bits(half.x()), bits(half.y()), bits(half.z()), 0};
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        key.dimensions = {bits(static_cast<const btSphereShape&>(shape).getRadius()), 0, 0, 0};
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        // Without the up axis, equal capsules along different axes would share one shape.
        key.dimensions = {bits(capsule.getRadius()), bits(capsule.getHalfHeight()),
                          static_cast<std::uint32_t>(capsule.getUpAxis()), 0};
        break;
    }
    default:
        break;
    }
    return key;
}

std::shared_ptr<btCollisionShape> ShapeCache::ShapeFor(const ColliderGeometry& geometry, const Vector3& scale)
{
    std::unique_ptr<btCollisionShape> made = geometry.CreateShape(scale);
    if (!made || !Shareable(*made)) {
        return made;
    }
    const Key key = KeyOf(*made);
    if (auto found = shared_.find(key); found != shared_.end()) {
        // The shape just built is destroyed on return.
        return found->second.lock();
    }
    // The last holder's release drops the entry, so the map holds only live shapes.
    std::shared_ptr<btCollisionShape> shape(made.release(), [this, key](btCollisionShape* dying) {
        shared_.erase(key);
        delete dying;
    });
    shared_.emplace(key, shape);
    return shape;
}

} // namespace engine

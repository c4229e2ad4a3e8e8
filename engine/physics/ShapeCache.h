#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Vector3.h"

class btCollisionShape;

namespace engine {

struct ColliderGeometry;

// The shapes of one world's colliders. Colliders of the same primitive at the same size share
// one Bullet shape, so the narrow phase reads a few shapes that stay in cache rather than one
// per collider; hulls are never shared. A shared shape lives while a collider holds it.
class ShapeCache {
public:
    ShapeCache() = default;
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Null for a hull without points (as ColliderGeometry::CreateShape).
    std::shared_ptr<btCollisionShape> ShapeFor(const ColliderGeometry& geometry, const Vector3& scale);

private:
    // The shape type and the exact bits of its dimensions.
    struct Key {
        int type = 0;
        std::array<std::uint32_t, 4> dimensions{};

        auto operator<=>(const Key&) const = default;
    };

    static bool Shareable(const btCollisionShape& shape);
    static Key KeyOf(const btCollisionShape& shape);

    std::map<Key, std::weak_ptr<btCollisionShape>> shared_;
};

} // namespace engine

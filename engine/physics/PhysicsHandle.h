#pragma once

#include <cstdint>

namespace engine {

// Names one body, collider or joint of a PhysicsWorld. The generation makes a handle to a destroyed
// entry stale, even after its slot has been reused. A default handle is unset.
template <class Tag>
struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsSet() const { return generation != 0; }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};

using BodyHandle = PhysicsHandle<struct BodyTag>;
using ColliderHandle = PhysicsHandle<struct ColliderTag>;
using JointHandle = PhysicsHandle<struct JointTag>;

} // namespace engine

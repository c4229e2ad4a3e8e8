#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which: symmetric, every pair colliding by default.
class LayerCollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerCollisionMatrix();

    // Throws ProgrammingError for a layer outside 0..31.
    static void CheckLayer(int layer);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Bit n is set when the layer collides with layer n.
    std::uint32_t CollisionMask(int layer) const;

    friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

private:
    std::array<std::uint32_t, kLayerCount> masks_;
};

} // namespace engine

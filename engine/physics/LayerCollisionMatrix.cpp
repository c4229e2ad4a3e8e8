/*
 * Keeps one 32-bit mask per layer and records a pair in both layers' masks, so a query gives the
 * same answer whichever layer comes first.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <string>

#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

// The one is unsigned so that layer 31 shifts into the top bit; callers check the range first.
std::uint32_t Bit(int layer)
{
    return std::uint32_t{1} << layer;
}

} // namespace

void LayerCollisionMatrix::CheckLayer(int layer)
{
    if (layer < 0 || layer >= kLayerCount) {
        throw ProgrammingError("layer " + std::to_string(layer) + " is outside 0..31");
    }
}

LayerCollisionMatrix::LayerCollisionMatrix()
{
    masks_.fill(~std::uint32_t{0});
}

void LayerCollisionMatrix::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    // Both layers are checked before either mask changes, so a throw leaves the matrix untouched.
    CheckLayer(layer1);
    CheckLayer(layer2);
    // Ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
    if (ignore) {
        masks_[layer1] &= ~Bit(layer2);
        masks_[layer2] &= ~Bit(layer1);
    } else {
        masks_[layer1] |= Bit(layer2);
        masks_[layer2] |= Bit(layer1);
    }
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    CheckLayer(layer1);
    CheckLayer(layer2);
    return (masks_[layer1] & Bit(layer2)) == 0;
}

std::uint32_t LayerCollisionMatrix::CollisionMask(int layer) const
{
    CheckLayer(layer);
    return masks_[layer];
}

} // namespace engine

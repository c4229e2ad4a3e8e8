#pragma once

#include <cstdint>

namespace Utilities {

class LayerUtilities {
public:
    // Only the layer's low five bits count, so layer 40 is layer 8.
    static bool IsLayerInLayerMask(int layer, std::int32_t layerMask)
    {
        const auto bit = static_cast<std::uint32_t>(layer) & 31u;
        return ((static_cast<std::uint32_t>(layerMask) >> bit) & 1u) != 0;
    }
};

} // namespace Utilities

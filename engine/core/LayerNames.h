#pragma once

#include <string>
#include <string_view>

namespace engine {

// The names of the 32 layers. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the game names others.
class LayerNames {
public:
    static constexpr int Count = 32;

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty when it has none or is out of range.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
};

} // namespace engine

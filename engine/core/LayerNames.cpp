/*
 * Keeps one table of layer names, indexed by layer number, for lookups in both directions and for
 * renaming. An empty string marks a layer without a name.
 */
#include "engine/core/LayerNames.h"

#include <array>

#include "engine/core/ProgrammingError.h"

namespace engine {

namespace {

// The lambda fills the table once, on first use; slots 3 and 6 to 31 stay empty.
std::array<std::string, LayerNames::Count>& Names()
{
    static std::array<std::string, LayerNames::Count> names = [] {
        std::array<std::string, LayerNames::Count> builtIn;
        builtIn[0] = "Default";
        builtIn[1] = "TransparentFX";
        builtIn[2] = "Ignore Raycast";
        builtIn[4] = "Water";
        builtIn[5] = "UI";
        return builtIn;
    }();
    return names;
}

bool InRange(int layer) { return layer >= 0 && layer < LayerNames::Count; }

} // namespace

int LayerNames::NameToLayer(std::string_view name)
{
    // Without this check an empty name would match the first unnamed slot, such as 3.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int layer = 0; layer < Count; ++layer) {
        // When two layers share a name, the lowest number wins.
        if (names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerNames::LayerToName(int layer)
{
    return InRange(layer) ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

void LayerNames::SetName(int layer, std::string name)
{
    if (!InRange(layer)) {
        throw ProgrammingError("layer " + std::to_string(layer) + " is outside 0..31");
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

} // namespace engine

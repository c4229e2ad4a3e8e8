/*
 * Keeps one process-wide list of names in which a layer's value is its index, so names are only
 * ever appended.
 */
#include "engine/ui/SortingLayer.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<std::string>& Layers()
{
    // Allocated once and never freed, so it outlives other static objects.
    static auto* layers = new std::vector<std::string>{"Default"};
    return *layers;
}

} // namespace

int SortingLayer::Add(std::string name)
{
    const int existing = GetLayerValueFromName(name);
    // Zero also means not found, so "Default" is checked by name to avoid adding it twice.
    if (existing != 0 || name == "Default") {
        return existing;
    }
    Layers().push_back(std::move(name));
    return static_cast<int>(Layers().size()) - 1;
}

int SortingLayer::GetLayerValueFromName(std::string_view name)
{
    const std::vector<std::string>& layers = Layers();
    const auto found = std::find(layers.begin(), layers.end(), name);
    return found == layers.end() ? 0 : static_cast<int>(found - layers.begin());
}

} // namespace engine

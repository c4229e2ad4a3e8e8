#pragma once

#include <string>
#include <string_view>

namespace engine {

// The sorting layers, by name: "Default" is 0, the names added after it follow in order, and
// a higher value draws and hits on top. An unknown name reads as "Default".
class SortingLayer {
public:
    // Adds the name last, unless it is there already; returns its value.
    static int Add(std::string name);
    static int GetLayerValueFromName(std::string_view name);
};

} // namespace engine

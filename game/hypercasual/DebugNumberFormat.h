#pragma once

#include <string>

namespace Vornik::HyperCasual {

// Numbers for the debug overlays, the same in every locale.
class DebugNumberFormat {
public:
    // With the given number of decimals, rounded.
    static std::string Fixed(double value, int decimals);
    // The shortest text that reads back to the same float.
    static std::string Shortest(float value);
};

} // namespace Vornik::HyperCasual

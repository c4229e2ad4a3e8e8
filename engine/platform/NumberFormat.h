#pragma once

#include <string>
#include <string_view>

namespace engine {

// Numbers as the player reads them: "F<d>" fixed-point with d decimals, "N<d>" the same with
// the integer digits grouped by threes. The exact value is rounded, halves away from zero.
// The separators are "." and "," until the desktop takes the system locale's.
class NumberFormat {
public:
    struct Separators {
        std::string decimal = ".";
        std::string group = ",";
    };

    // Throws std::invalid_argument for a format outside "F0".."F9" and "N0".."N9".
    static std::string Format(double value, std::string_view format);

    static const Separators& CurrentSeparators();
    static void SetSeparators(Separators separators);
    // The separators of the user's locale (LC_ALL, LC_NUMERIC, LANG); the current ones stay
    // when that locale cannot be loaded. The C library's own locale is left alone.
    static void UseSystemSeparators();
};

} // namespace engine

#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Utilities {

// Money labels with thousand suffixes.
class DollarUnitAdjustment {
public:
    // Divided by 1000 per suffix up to "T", cut down (never rounded) to decimalPoints places
    // and written in the shortest form that reads back: 1500 with 1 place is "1.5K".
    static std::string ConvertToLabelWithUnit(float currentValue, int decimalPoints);

private:
    static constexpr std::array<std::string_view, 5> _unitNames = {"", "K", "M", "B", "T"};
};

} // namespace Utilities

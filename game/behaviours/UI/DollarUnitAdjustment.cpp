/*
 * Turns an amount into a short label by scaling it down to its suffix, cutting the decimals and
 * appending the suffix.
 */
#include "game/behaviours/UI/DollarUnitAdjustment.h"

#include <charconv>
#include <cmath>

namespace Utilities {

std::string DollarUnitAdjustment::ConvertToLabelWithUnit(float currentValue, int decimalPoints)
{
    std::size_t unit = 0;
    // Scaling ends at the last suffix, so larger amounts show more digits before it. Negative
    // amounts are not scaled.
    while (currentValue >= 1000.0f && unit < _unitNames.size() - 1) {
        currentValue /= 1000.0f;
        ++unit;
    }
    const float scale = std::pow(10.0f, static_cast<float>(decimalPoints));
    currentValue = std::floor(currentValue * scale) / scale;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), currentValue);
    return std::string(buffer, result.ptr) + std::string(_unitNames[unit]);
}

} // namespace Utilities

/*
 * Formats numbers with std::to_chars, which ignores the locale, and copies out the characters up
 * to the returned end.
 */
#include "game/hypercasual/DebugNumberFormat.h"

#include <charconv>

namespace Vornik::HyperCasual {

std::string DebugNumberFormat::Fixed(double value, int decimals)
{
    // The largest double has 309 digits before the point, which leaves room for a sign, the point
    // and 89 decimals.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

std::string DebugNumberFormat::Shortest(float value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

} // namespace Vornik::HyperCasual

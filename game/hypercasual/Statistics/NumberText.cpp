/*
 * Formats a double into a stack buffer with std::to_chars and copies out the text.
 */
#include "game/hypercasual/Statistics/NumberText.h"

#include <charconv>

namespace Vornik::Statistics {

std::string NumberText::Of(double value)
{
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace Vornik::Statistics

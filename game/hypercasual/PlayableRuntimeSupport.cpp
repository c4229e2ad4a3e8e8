/*
 * Builds bracketed, comma-separated text from the components of vectors and rotations. Each
 * ToString overload hands its components to Join, which formats them one at a time through
 * FormatNumber. An unsupported format throws at the first component, so no partial text is
 * returned.
 */
#include "game/hypercasual/PlayableRuntimeSupport.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace {

constexpr int kDefaultFixedDigits = 2;
// Enough for a float in fixed notation with the widest digit count the format allows.
constexpr int kMaxFixedDigits = 99;

int FixedDigits(std::string_view format)
{
    // The leading letter is cut off, so the format must not be empty; FormatNumber has checked
    // that. "F" gives 2 and "F3" gives 3.
    const std::string_view digits = format.substr(1);
    if (digits.empty()) {
        return kDefaultFixedDigits;
    }
    int count = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // Parsing stops at the first non-digit without an error, so the end is compared as well: that
    // refuses "F2x", and the range test refuses "F-1" and "F100".
    if (error != std::errc() || end != digits.data() + digits.size() || count < 0 || count > kMaxFixedDigits) {
        throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\"");
    }
    return count;
}

} // namespace

std::string PlayableRuntimeSupport::FormatNumber(float value, std::string_view format)
{
    // The longest result is a sign, 39 integer digits, a point and 99 decimals, 140 characters in
    // all, so the conversion cannot run out of room.
    std::array<char, 160> buffer{};
    std::to_chars_result written{};
    if (format.empty()) {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    } else if (format[0] == 'F' || format[0] == 'f') {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                FixedDigits(format));
    } else {
        throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\"");
    }
    return std::string(buffer.data(), written.ptr);
}

std::string PlayableRuntimeSupport::Join(std::initializer_list<float> values, std::string_view format)
{
    std::string text = "(";
    // Empty for the first value only: 1 and 2.5 with "F2" give "(1.00, 2.50)".
    const char* separator = "";
    for (float value : values) {
        text += separator + FormatNumber(value, format);
        separator = ", ";
    }
    return text + ")";
}

std::string PlayableRuntimeSupport::ToString(engine::Vector2 value, std::string_view format)
{
    return Join({value.x, value.y}, format);
}

std::string PlayableRuntimeSupport::ToString(engine::Vector3 value, std::string_view format)
{
    return Join({value.x, value.y, value.z}, format);
}

std::string PlayableRuntimeSupport::ToString(engine::Quaternion value, std::string_view format)
{
    return Join({value.x, value.y, value.z, value.w}, format);
}

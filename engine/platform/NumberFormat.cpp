/*
 * Formats doubles as fixed-point text with exact decimal rounding, independent of the C library's
 * locale. Format checks the pattern, has the magnitude expanded to its exact digits, rounds those
 * as text, then adds grouping, decimal separator and sign. The separators are one process-wide
 * value that Format reads on each call, so a change applies to the next number formatted.
 */
#include "engine/platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

NumberFormat::Separators& Current()
{
    static NumberFormat::Separators separators;
    return separators;
}

// Every binary fraction has a finite decimal one: a double needs at most 1074 decimals.
constexpr int kExactDecimals = 1074;

// The magnitude's digits, exact, as "integer.fraction".
std::string ExactDigits(double magnitude, int decimals)
{
    // frexp gives magnitude = m * 2^exponent with m in [0.5, 1), so the lowest of the 53 bits is
    // worth 2^(exponent - 53) and 53 - exponent decimals write it exactly. For 0.125 the exponent
    // is -2, giving 55. At least decimals + 1 are made, because RoundedDigits looks at the digit
    // after the last one kept.
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int exact = std::min(kExactDecimals, std::max(decimals + 1, 53 - exponent));
    // The largest double has 309 integer digits; 320 leaves room for them and the point.
    std::string text(static_cast<std::size_t>(exact) + 320, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, exact);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

// Integer and fraction digits of the magnitude rounded to `decimals`, halves away from zero.
std::pair<std::string, std::string> RoundedDigits(double magnitude, int decimals)
{
    const std::string exact = ExactDigits(magnitude, decimals);
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    // The digits are exact, so the first dropped one decides alone. 0.125 to two decimals becomes
    // "0.13", while 2.675, stored slightly below that, becomes "2.67".
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        // Every digit was a nine: 9.99 to one decimal turns "99" into "00", then "100".
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    // Counted from the end, because a carry may have lengthened the integer part: "100" with one
    // decimal splits into "10" and "0".
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
    return {digits.substr(0, integerLength), digits.substr(integerLength)};
}

std::string Grouped(const std::string& integer, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A separator goes in wherever a multiple of three digits is left: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (integer.size() - i) % 3 == 0) {
            text += separator;
        }
        text += integer[i];
    }
    return text;
}

// Encodes one code point in one to four bytes; U+202F, for instance, becomes E2 80 AF.
std::string Utf8(wchar_t wide)
{
    const auto c = static_cast<char32_t>(wide);
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

} // namespace

std::string NumberFormat::Format(double value, std::string_view format)
{
    if (format.size() != 2 || (format[0] != 'F' && format[0] != 'N') || format[1] < '0' || format[1] > '9') {
        throw std::invalid_argument("unknown number format \"" + std::string(format) + "\"");
    }
    // NaN and the infinities have no digits, so they must leave before RoundedDigits, which
    // expects a decimal point.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    const int decimals = format[1] - '0';
    const Separators& separators = Current();
    const auto [integer, fraction] = RoundedDigits(std::fabs(value), decimals);
    std::string text = format[0] == 'N' ? Grouped(integer, separators.group) : integer;
    if (decimals > 0) {
        text += separators.decimal + fraction;
    }
    // A value that rounds to zero shows no sign.
    const bool zero = integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    return value < 0 && !zero ? "-" + text : text;
}

const NumberFormat::Separators& NumberFormat::CurrentSeparators() { return Current(); }

void NumberFormat::SetSeparators(Separators separators) { Current() = std::move(separators); }

void NumberFormat::UseSystemSeparators()
{
    try {
        // The facet lives as long as the locale that holds it.
        const std::locale user("");
        // The wide facet is read because a narrow one returns a single char, which cannot hold a
        // separator that takes several bytes in UTF-8.
        const auto& punctuation = std::use_facet<std::numpunct<wchar_t>>(user);
        SetSeparators({Utf8(punctuation.decimal_point()), Utf8(punctuation.thousands_sep())});
    } catch (const std::runtime_error&) {
        // An unknown locale name in the environment: keep the current separators.
    }
}

} // namespace engine

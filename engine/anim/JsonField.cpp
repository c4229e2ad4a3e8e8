/*
 * Supplies the error paths, shape checks and float conversions for the JSON forms. Callers
 * lengthen the path as they descend, and the checks hand it to ThrowFieldError, which puts it
 * before the problem. The two float functions mirror each other, with infinities travelling as
 * strings.
 */
#include "engine/anim/JsonField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

std::string FieldPath(const std::string& parent, std::string_view field)
{
    // An empty parent is the root, so a top-level field reads "mode" and not ".mode".
    return parent.empty() ? std::string(field) : parent + "." + std::string(field);
}

std::string ElementPath(const std::string& parent, std::size_t index)
{
    return parent + "[" + std::to_string(index) + "]";
}

void ThrowFieldError(const std::string& path, const std::string& problem)
{
    throw std::runtime_error((path.empty() ? std::string() : path + ": ") + problem);
}

void RequireObject(const Json& json, const std::string& path, std::initializer_list<std::string_view> knownFields)
{
    if (!json.is_object())
        ThrowFieldError(path, "expected an object, got " + json.dump());
    // Absent fields pass; callers test for those themselves.
    for (const auto& [field, value] : json.items()) {
        if (std::find(knownFields.begin(), knownFields.end(), field) == knownFields.end())
            ThrowFieldError(FieldPath(path, field), "unknown field");
    }
}

void RequireArray(const Json& json, const std::string& path)
{
    if (!json.is_array())
        ThrowFieldError(path, "expected an array, got " + json.dump());
}

Json FloatToJson(float value, const std::string& path)
{
    if (std::isnan(value))
        ThrowFieldError(path, "NaN cannot be written");
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    // Plain whole numbers stay integers so they print without ".0"; -0 keeps its sign as a double.
    std::int64_t whole = 0;
    // Parsing stops at the first character that is no digit, so only a text that is an integer
    // throughout reaches its end: "3" does, while "0.5" stops after "0" and "1e+10" after "1".
    const auto [wholeEnd, wholeError] = std::from_chars(text, end, whole);
    if (wholeError == std::errc() && wholeEnd == end && !(whole == 0 && std::signbit(value)))
        return whole;
    // The shortest decimal read as a double prints back as the same digits and rounds to the float.
    double number = 0.0;
    // Widening the float directly would print 0.1f as 0.10000000149011612.
    std::from_chars(text, end, number);
    return number;
}

float FloatFromJson(const Json& json, const std::string& path)
{
    if (json.is_number()) {
        // Beyond the midpoint between the largest float and 2^128 a double rounds to infinity.
        constexpr double kLimit = 0x1.ffffffp127;
        constexpr double kLargest = std::numeric_limits<float>::max();
        const double number = json.get<double>();
        // The negated comparison also rejects NaN.
        if (!(std::fabs(number) < kLimit))
            ThrowFieldError(path, json.dump() + " is outside the float range");
        // The largest float's shortest text, 3.4028235e+38, is slightly above it as a double, so
        // the clamp brings it back into range.
        return static_cast<float>(std::clamp(number, -kLargest, kLargest));
    }
    if (json == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (json == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    ThrowFieldError(path, "expected a number, \"Infinity\" or \"-Infinity\", got " + json.dump());
}

} // namespace engine

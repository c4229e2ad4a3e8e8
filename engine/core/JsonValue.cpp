/*
 * Converts the engine's primitive field types to Json values and back, through one overload per
 * type. Vectors, quaternions and colours go component by component through the array helpers,
 * while Rect and Bounds go member by member, so every number ends up in a scalar overload, where
 * the range and kind checks are made. Writers and readers mirror each other: component order,
 * member names and the two infinity strings must change on both sides together. A failed read
 * leaves by an exception, and nothing is kept between calls.
 */
#include "engine/core/JsonValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/ContentError.h"

namespace engine {

namespace {

// Shared by WriteFloatingPoint and ReadInfinity. The comparison is exact, so "infinity" or
// "+Infinity" in a file is not taken as a number.
constexpr std::string_view positiveInfinity = "Infinity";
constexpr std::string_view negativeInfinity = "-Infinity";

// The type of F decides the text: the float 0.1f gives "0.1", but the same value widened to double
// gives "0.10000000149011612". Callers must therefore pass the value in its own type. No
// terminator is written, so the string is built from the end pointer; the shortest form of a
// double needs at most 24 characters.
template <class F>
std::string ShortestText(F value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The text is kept as an integer when it is one, so 1.0f is written 1; "-0" stays a
// float, since JSON readers take the integer -0 as 0.
template <class F>
Json WriteFloatingPoint(F value)
{
    if (std::isnan(value)) {
        throw ContentError("NaN cannot be written");
    }
    // JSON has no literal for the infinities, so they become strings here, before any number text
    // is made.
    if (std::isinf(value)) {
        return Json(std::string(value > 0 ? positiveInfinity : negativeInfinity));
    }
    const std::string text = ShortestText(value);
    std::int64_t integer = 0;
    const auto asInteger = std::from_chars(text.data(), text.data() + text.size(), integer);
    // Parsing has to consume the whole text. "0.5" stops at the point and "1e+20" at the e, so
    // both stay floating point, while "16777216" becomes an integer. Text past the 64-bit range
    // sets an error code and stays floating point too.
    if (asInteger.ec == std::errc() && asInteger.ptr == text.data() + text.size() && text != "-0") {
        return Json(integer);
    }
    // The double nearest the shortest text; JsonText prints it back as that same text.
    double nearest = 0;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    return Json(nearest);
}

// Gives nullopt for whatever is not one of the two strings, without throwing, so the caller goes
// on to its number checks and reports any other string itself.
template <class F>
std::optional<F> ReadInfinity(const Json& json)
{
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == positiveInfinity) {
            return std::numeric_limits<F>::infinity();
        }
        if (text == negativeInfinity) {
            return -std::numeric_limits<F>::infinity();
        }
    }
    return std::nullopt;
}

template <class I>
I ReadInteger(const Json& json, std::string_view what)
{
    // Tests how the number is stored, not its value: 1.0 is parsed as a float and is rejected,
    // although it is integral.
    if (!json.is_number_integer()) {
        JsonValue::Expected(what, json);
    }
    // nlohmann's parser stores non-negative integers as unsigned, and these are compared as
    // unsigned. Read as int64 first, 18446744073709551615 would turn into -1 and pass the range
    // check. For a 32-bit target 3000000000 exceeds 2147483647 and throws.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
            throw ContentError(std::to_string(value) + " is out of range for " + std::string(what));
        }
        return static_cast<I>(value);
    }
    const auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max()) {
        throw ContentError(std::to_string(value) + " is out of range for " + std::string(what));
    }
    return static_cast<I>(value);
}

template <class T, std::size_t N>
Json WriteArray(const std::array<T, N>& values)
{
    Json array = Json::array();
    for (const T value : values) {
        array.push_back(JsonValue::Write(value));
    }
    return array;
}

// The pointers name the destination fields in file order, and their type picks the Read overload.
// The length must match exactly, so [1, 2] is refused for three components. Elements are stored as
// they are read: if the third one throws, the first two fields already hold new values.
template <class T, std::size_t N>
void ReadArray(const Json& json, const std::array<T*, N>& values)
{
    if (!json.is_array() || json.size() != N) {
        JsonValue::Expected("an array of " + std::to_string(N) + " numbers", json);
    }
    for (std::size_t i = 0; i < N; ++i) {
        JsonValue::Read(json[i], *values[i]);
    }
}

// Looks the member up by name, so order in the file does not matter and extra members are ignored.
// A missing member is an error and does not fall back to a default.
template <class T>
void ReadMember(const Json& json, const char* name, T& value)
{
    const auto member = json.find(name);
    if (member == json.end()) {
        throw ContentError(std::string("expected a member \"") + name + "\"");
    }
    JsonValue::Read(*member, value);
}

// Has to run before ReadMember: on a value that is no object, find() returns end(), and the
// message would complain of a missing member instead of the wrong kind of value.
void ExpectObject(const Json& json, const char* members)
{
    if (!json.is_object()) {
        JsonValue::Expected(std::string("an object with ") + members, json);
    }
}

} // namespace

Json JsonValue::Write(bool value) { return Json(value); }
Json JsonValue::Write(std::int32_t value) { return Json(value); }
Json JsonValue::Write(std::int64_t value) { return Json(value); }
// The float overload must not forward to the double one, or the text would carry the digits of the
// widened value.
Json JsonValue::Write(float value) { return WriteFloatingPoint(value); }
Json JsonValue::Write(double value) { return WriteFloatingPoint(value); }
Json JsonValue::Write(const std::string& value) { return Json(value); }
Json JsonValue::Write(const Vector2& value) { return WriteArray(std::array{value.x, value.y}); }
Json JsonValue::Write(const Vector3& value) { return WriteArray(std::array{value.x, value.y, value.z}); }
Json JsonValue::Write(const Vector4& value) { return WriteArray(std::array{value.x, value.y, value.z, value.w}); }
Json JsonValue::Write(const Vector2Int& value) { return WriteArray(std::array{value.x, value.y}); }
Json JsonValue::Write(const Vector3Int& value) { return WriteArray(std::array{value.x, value.y, value.z}); }
Json JsonValue::Write(const Quaternion& value) { return WriteArray(std::array{value.x, value.y, value.z, value.w}); }
Json JsonValue::Write(const Color& value) { return WriteArray(std::array{value.r, value.g, value.b, value.a}); }

Json JsonValue::Write(const Rect& value)
{
    // nlohmann turns a braced list into an object when each element is a pair starting with a
    // string; otherwise it would become an array.
    return {{"x", Write(value.x)}, {"y", Write(value.y)}, {"width", Write(value.width)},
            {"height", Write(value.height)}};
}

Json JsonValue::Write(const Bounds& value)
{
    return {{"center", Write(value.center)}, {"extents", Write(value.extents)}};
}

void JsonValue::Read(const Json& json, bool& value)
{
    // Strict: neither 0 and 1 nor the string "true" is accepted as a boolean.
    if (!json.is_boolean()) {
        Expected("a boolean", json);
    }
    value = json.get<bool>();
}

void JsonValue::Read(const Json& json, std::int32_t& value)
{
    value = ReadInteger<std::int32_t>(json, "a 32-bit integer");
}

void JsonValue::Read(const Json& json, std::int64_t& value)
{
    value = ReadInteger<std::int64_t>(json, "a 64-bit integer");
}

// A float read through the shortest text of the double that nlohmann parsed: for any
// text of up to 15 significant digits that is the text itself, so the float is the one
// nearest to what the file says (no double rounding).
void JsonValue::Read(const Json& json, float& value)
{
    // Infinity is tried first because it arrives as a string, which the number branches below
    // would refuse.
    if (const auto infinity = ReadInfinity<float>(json)) {
        value = *infinity;
    } else if (json.is_number_float()) {
        const std::string text = ShortestText(json.get<double>());
        // from_chars leaves the value unchanged on a range error. 1e39 is a fine double but beyond
        // the largest float, about 3.4e38, so it throws here and does not become infinity.
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
            throw ContentError(text + " is out of range for a 32-bit float");
        }
    } else if (json.is_number_unsigned()) {
        // Integers count as numbers because the writer stores 1.0f as 1. The conversion may round:
        // 16777217 has no float of its own and becomes 16777216. Unsigned is tested first since
        // is_number_integer() is true for it as well.
        value = static_cast<float>(json.get<std::uint64_t>());
    } else if (json.is_number_integer()) {
        value = static_cast<float>(json.get<std::int64_t>());
    } else {
        Expected("a number", json);
    }
}

void JsonValue::Read(const Json& json, double& value)
{
    if (const auto infinity = ReadInfinity<double>(json)) {
        value = *infinity;
    } else if (json.is_number()) {
        // Also takes both integer kinds, which the writer produces for integral doubles. Beyond
        // 2^53 such an integer may be rounded.
        value = json.get<double>();
    } else {
        Expected("a number", json);
    }
}

void JsonValue::Read(const Json& json, std::string& value)
{
    if (!json.is_string()) {
        Expected("a string", json);
    }
    value = json.get<std::string>();
}

void JsonValue::Read(const Json& json, Vector2& value) { ReadArray(json, std::array{&value.x, &value.y}); }
void JsonValue::Read(const Json& json, Vector3& value) { ReadArray(json, std::array{&value.x, &value.y, &value.z}); }

void JsonValue::Read(const Json& json, Vector4& value)
{
    ReadArray(json, std::array{&value.x, &value.y, &value.z, &value.w});
}

void JsonValue::Read(const Json& json, Vector2Int& value) { ReadArray(json, std::array{&value.x, &value.y}); }
void JsonValue::Read(const Json& json, Vector3Int& value) { ReadArray(json, std::array{&value.x, &value.y, &value.z}); }

void JsonValue::Read(const Json& json, Quaternion& value)
{
    // Same order as in Write, with w last; swapping two entries on one side alone would still
    // parse but yield another rotation.
    ReadArray(json, std::array{&value.x, &value.y, &value.z, &value.w});
}

void JsonValue::Read(const Json& json, Color& value)
{
    ReadArray(json, std::array{&value.r, &value.g, &value.b, &value.a});
}

void JsonValue::Read(const Json& json, Rect& value)
{
    ExpectObject(json, "x, y, width and height");
    ReadMember(json, "x", value.x);
    ReadMember(json, "y", value.y);
    ReadMember(json, "width", value.width);
    ReadMember(json, "height", value.height);
}

void JsonValue::Read(const Json& json, Bounds& value)
{
    ExpectObject(json, "center and extents");
    ReadMember(json, "center", value.center);
    ReadMember(json, "extents", value.extents);
}

std::string JsonValue::Describe(const Json& json)
{
    switch (json.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    // Signed, unsigned and floating-point values share this word, since the distinction would mean
    // little in a message.
    default: return "a number";
    }
}

// Declared [[noreturn]], so callers go straight on after their check as though it had passed. A
// string where a boolean belongs gives "expected a boolean, found a string".
void JsonValue::Expected(std::string_view expected, const Json& found)
{
    throw ContentError("expected " + std::string(expected) + ", found " + Describe(found));
}

} // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

// The JSON form of each primitive field kind. Numbers are written as their own type's
// shortest round-trip text (a float 0.1f as 0.1), integral ones as integers; the
// infinities as the strings "Infinity" and "-Infinity". Reading throws ContentError
// with a message that says what was expected and what was found; writing NaN throws.
class JsonValue {
public:
    static Json Write(bool value);
    static Json Write(std::int32_t value);
    static Json Write(std::int64_t value);
    static Json Write(float value);
    static Json Write(double value);
    static Json Write(const std::string& value);

    static void Read(const Json& json, bool& value);
    static void Read(const Json& json, std::int32_t& value);
    static void Read(const Json& json, std::int64_t& value);
    static void Read(const Json& json, float& value);
    static void Read(const Json& json, double& value);
    static void Read(const Json& json, std::string& value);

    // "a string", "an array", "null": for messages.
    static std::string Describe(const Json& json);
    [[noreturn]] static void Expected(std::string_view expected, const Json& found);
};

} // namespace engine

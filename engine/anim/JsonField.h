#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Reading and writing the fields of the curve and gradient JSON forms. Every error is a
// std::runtime_error whose text starts with the field's path ("keys[2].time: ...").

std::string FieldPath(const std::string& parent, std::string_view field);
std::string ElementPath(const std::string& parent, std::size_t index);
[[noreturn]] void ThrowFieldError(const std::string& path, const std::string& problem);

// Requires an object holding no fields but the known ones.
void RequireObject(const nlohmann::ordered_json& json, const std::string& path,
                   std::initializer_list<std::string_view> knownFields);
void RequireArray(const nlohmann::ordered_json& json, const std::string& path);

// The shortest text that reads back as the same float (whole numbers as integers);
// infinities as "Infinity" and "-Infinity"; NaN is an error.
nlohmann::ordered_json FloatToJson(float value, const std::string& path);
float FloatFromJson(const nlohmann::ordered_json& json, const std::string& path);

} // namespace engine

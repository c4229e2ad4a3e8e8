#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"
#include "engine/core/Vector4.h"

namespace engine {

// The JSON form of each primitive field kind. Numbers are written as their own type's
// shortest round-trip text (a float 0.1f as 0.1), integral ones as integers; the
// infinities as the strings "Infinity" and "-Infinity". Vectors, quaternions ([x, y, z, w])
// and colours ([r, g, b, a]) are arrays; a Rect is {"x", "y", "width", "height"}, Bounds
// {"center", "extents"}. Reading throws ContentError with a message that says what was
// expected and what was found; writing NaN throws.
class JsonValue {
public:
    static Json Write(bool value);
    static Json Write(std::int32_t value);
    static Json Write(std::int64_t value);
    static Json Write(float value);
    static Json Write(double value);
    static Json Write(const std::string& value);
    static Json Write(const Vector2& value);
    static Json Write(const Vector3& value);
    static Json Write(const Vector4& value);
    static Json Write(const Vector2Int& value);
    static Json Write(const Vector3Int& value);
    static Json Write(const Quaternion& value);
    static Json Write(const Color& value);
    static Json Write(const Rect& value);
    static Json Write(const Bounds& value);

    static void Read(const Json& json, bool& value);
    static void Read(const Json& json, std::int32_t& value);
    static void Read(const Json& json, std::int64_t& value);
    static void Read(const Json& json, float& value);
    static void Read(const Json& json, double& value);
    static void Read(const Json& json, std::string& value);
    static void Read(const Json& json, Vector2& value);
    static void Read(const Json& json, Vector3& value);
    static void Read(const Json& json, Vector4& value);
    static void Read(const Json& json, Vector2Int& value);
    static void Read(const Json& json, Vector3Int& value);
    static void Read(const Json& json, Quaternion& value);
    static void Read(const Json& json, Color& value);
    static void Read(const Json& json, Rect& value);
    static void Read(const Json& json, Bounds& value);

    // "a string", "an array", "null": for messages.
    static std::string Describe(const Json& json);
    [[noreturn]] static void Expected(std::string_view expected, const Json& found);
};

} // namespace engine

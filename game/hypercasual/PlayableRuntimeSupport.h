#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// Vectors and rotations as text with a number format, in the C locale: "F" followed by a digit
// count (none: 2) gives fixed decimals, an empty format the shortest text that reads back
// unchanged. Any other format is refused with std::invalid_argument.
class PlayableRuntimeSupport {
public:
    static std::string ToString(engine::Vector2 value, std::string_view format);
    static std::string ToString(engine::Vector3 value, std::string_view format);
    static std::string ToString(engine::Quaternion value, std::string_view format);

private:
    static std::string FormatNumber(float value, std::string_view format);
    static std::string Join(std::initializer_list<float> values, std::string_view format);
};

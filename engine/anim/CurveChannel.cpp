/*
 * Parses a transform property name into a vector and a component index by matching a small table
 * of prefixes.
 */
#include "engine/anim/CurveChannel.h"

#include <array>

namespace engine {

std::optional<CurveChannel> CurveChannel::OfTransformProperty(std::string_view property)
{
    struct Vector {
        std::string_view name;
        Kind kind;
        std::string_view components;
    };
    static constexpr std::array<Vector, 3> vectors{{
        {"localPosition.", Kind::LocalPosition, "xyz"},
        {"localRotation.", Kind::LocalRotation, "xyzw"},
        {"localScale.", Kind::LocalScale, "xyz"},
    }};
    for (const Vector& vector : vectors) {
        // Exactly one character must follow the prefix. "localRotation.w" has 14 + 1 characters
        // and gives index 3; "localPosition.w" finds no w in "xyz" and ends as null.
        if (property.size() != vector.name.size() + 1 || !property.starts_with(vector.name)) {
            continue;
        }
        const std::size_t index = vector.components.find(property.back());
        if (index != std::string_view::npos) {
            return CurveChannel{vector.kind, static_cast<int>(index)};
        }
    }
    return std::nullopt;
}

} // namespace engine

#pragma once

#include <optional>
#include <string_view>

namespace engine {

// What one clip curve drives: one component of a transform's local position, local rotation
// (the quaternion's x, y, z or w) or local scale, or a float field of a component.
struct CurveChannel {
    enum class Kind { LocalPosition, LocalRotation, LocalScale, Field };

    Kind kind = Kind::Field;
    // The vector component, 0..3; 0 for a field.
    int index = 0;

    // "localPosition.x" ... "localRotation.w" ... "localScale.z"; null for any other text.
    static std::optional<CurveChannel> OfTransformProperty(std::string_view property);
};

} // namespace engine

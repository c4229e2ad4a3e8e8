#pragma once

#include <array>
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

// The named axes: "Mouse X" and "Mouse Y" are the frame's mouse movement in pixels times
// kMouseSensitivity (positive right and up), unsmoothed. "Horizontal" and "Vertical" are
// -1, 0 or 1 from the arrows and WASD when read raw; the smoothed value moves toward the
// raw one by kKeySensitivity units per second of unscaled time, so a full swing from 0 to
// 1 takes a third of a second. Asking for any other name is a ProgrammingError.
class InputAxes {
public:
    static constexpr float kMouseSensitivity = 0.1f;
    static constexpr float kKeySensitivity = 3.0f;

    void Update(float horizontalRaw, float verticalRaw, Vector2 mouseDelta, float unscaledDeltaTime);

    float Value(std::string_view name) const;
    float Raw(std::string_view name) const;

private:
    enum Axis { MouseX, MouseY, Horizontal, Vertical, AxisCount };

    static constexpr std::array<std::string_view, AxisCount> kNames{"Mouse X", "Mouse Y", "Horizontal", "Vertical"};

    static Axis Find(std::string_view name);

    std::array<float, AxisCount> raw_{};
    std::array<float, AxisCount> value_{};
};

} // namespace engine

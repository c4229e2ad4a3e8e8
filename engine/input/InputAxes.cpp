/*
 * Keeps a raw and a reported value per axis, refreshed by Update and looked up by name. Mouse axes
 * copy raw straight through; key axes approach it gradually.
 */
#include "engine/input/InputAxes.h"

#include <algorithm>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/ProgrammingError.h"

namespace engine {

void InputAxes::Update(float horizontalRaw, float verticalRaw, Vector2 mouseDelta, float unscaledDeltaTime)
{
    raw_[MouseX] = mouseDelta.x * kMouseSensitivity;
    raw_[MouseY] = mouseDelta.y * kMouseSensitivity;
    raw_[Horizontal] = horizontalRaw;
    raw_[Vertical] = verticalRaw;

    value_[MouseX] = raw_[MouseX];
    value_[MouseY] = raw_[MouseY];
    // A frame of 0.02 seconds allows a step of 0.06. Negative time counts as zero, so a value
    // never moves away from its target.
    const float step = kKeySensitivity * std::max(unscaledDeltaTime, 0.0f);
    value_[Horizontal] = MoveTowards(value_[Horizontal], horizontalRaw, step);
    value_[Vertical] = MoveTowards(value_[Vertical], verticalRaw, step);
}

float InputAxes::Value(std::string_view name) const
{
    return value_[Find(name)];
}

float InputAxes::Raw(std::string_view name) const
{
    return raw_[Find(name)];
}

InputAxes::Axis InputAxes::Find(std::string_view name)
{
    // The position found becomes the enum value, so kNames must keep the order of Axis. Matching
    // is case-sensitive.
    const auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end()) {
        throw ProgrammingError("Input axis '" + std::string(name) + "' is not set up");
    }
    return static_cast<Axis>(it - kNames.begin());
}

} // namespace engine

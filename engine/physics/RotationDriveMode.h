#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// Which drives turn a configurable joint: the X drive about the joint's axis and the YZ drive
// about the other two, or the slerp drive about all three.
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };

template <>
struct EnumNames<RotationDriveMode> {
    static constexpr EnumName<RotationDriveMode> table[] = {{RotationDriveMode::XYAndZ, "XYAndZ"},
                                                            {RotationDriveMode::Slerp, "Slerp"}};
};

} // namespace engine

/*
 * Gives the two-coordinate cell its hash, mixed from both coordinates, and its text form.
 */
#include "game/voxel/Cubrit/CbInt2.h"

#include "game/voxel/Cubrit/ShiftAndWrap.h"

namespace Cubrit {

std::int32_t CbInt2::GetHashCode() const
{
    return ShiftAndWrap(x, 2) ^ y;
}

std::string CbInt2::ToString() const
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace Cubrit

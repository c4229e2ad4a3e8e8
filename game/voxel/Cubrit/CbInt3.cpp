/*
 * Gives the three-coordinate cell its hash, with x and y passed through ShiftAndWrap by different
 * amounts, and its text form.
 */
#include "game/voxel/Cubrit/CbInt3.h"

#include "game/voxel/Cubrit/ShiftAndWrap.h"

namespace Cubrit {

std::int32_t CbInt3::GetHashCode() const
{
    return ShiftAndWrap(x, 4) ^ ShiftAndWrap(y, 2) ^ z;
}

std::string CbInt3::ToString() const
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

} // namespace Cubrit

/*
 * Checks that the list of halves leaves out empty ones and keeps the first constructor argument
 * ahead of the second.
 */
#include <gtest/gtest.h>

#include "game/voxel/SeparatedVoxelsBounds.h"

using Game::SeparatedVoxelsBounds;

namespace {

TEST(SeparatedVoxelsBoundsTest, ValidListHoldsTheHalvesWithVoxelsPositiveFirst)
{
    // The halves differ in size, one voxel against two, so the sizes alone reveal their order in
    // the list.
    const SeparatedVoxelsBounds::VoxelDictionary one{{Cubrit::CbInt3(0, 0, 0), nullptr}};
    const SeparatedVoxelsBounds::VoxelDictionary two{{Cubrit::CbInt3(1, 0, 0), nullptr},
                                                     {Cubrit::CbInt3(2, 0, 0), nullptr}};
    EXPECT_EQ(1u, SeparatedVoxelsBounds(one, {}).GetValidList().size());
    EXPECT_EQ(1u, SeparatedVoxelsBounds({}, two).GetValidList().size());
    EXPECT_TRUE(SeparatedVoxelsBounds().GetValidList().empty());
    const auto both = SeparatedVoxelsBounds(one, two).GetValidList();
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ(1u, both[0].size());
    EXPECT_EQ(2u, both[1].size());
}

} // namespace

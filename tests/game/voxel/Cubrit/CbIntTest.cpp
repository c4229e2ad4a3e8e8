/*
 * Pins down the hash, the text form and the equality of the integer cell coordinates, and checks
 * that equal coordinates act as one key in a hash map.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "game/voxel/Cubrit/CbInt2.h"
#include "game/voxel/Cubrit/CbInt3.h"

using Cubrit::CbInt2;
using Cubrit::CbInt3;

namespace {

TEST(CbIntTest, HashRotatesThe32BitPatternAndTextListsTheComponents)
{
    struct Case3 {
        CbInt3 value;
        std::int32_t hash;
        const char* text;
    };
    // The expected values follow from rotating x left by 4 bits and y by 2, then combining both
    // with z by exclusive or: (1, 2, 3) gives 16 ^ 8 ^ 3 = 27.
    const Case3 cases3[] = {
        {CbInt3(1, 2, 3), 16 ^ 8 ^ 3, "(1, 2, 3)"},
        {CbInt3(-1, 0, 0), -1, "(-1, 0, 0)"},
        // 0xFFFFFFEF ^ 4 ^ 0xFFFFFFFD
        {CbInt3(-2, 1, -3), 22, "(-2, 1, -3)"},
        // Bit 30 wraps round to bit 2 where a shift would drop it.
        {CbInt3(0x40000000, 0, 0), 4, "(1073741824, 0, 0)"},
    };
    for (const Case3& c : cases3) {
        EXPECT_EQ(c.hash, c.value.GetHashCode()) << c.text;
        EXPECT_EQ(c.text, c.value.ToString());
    }
    struct Case2 {
        CbInt2 value;
        std::int32_t hash;
        const char* text;
    };
    // With two components x rotates by 2 and y stays as it is. INT32_MIN has just bit 31 set,
    // which wraps round to bit 1 and gives 2.
    const Case2 cases2[] = {
        {CbInt2(1, 2), 4 ^ 2, "(1, 2)"},
        {CbInt2(-1, 5), -6, "(-1, 5)"},
        {CbInt2(INT32_MIN, 0), 2, "(-2147483648, 0)"},
    };
    for (const Case2& c : cases2) {
        EXPECT_EQ(c.hash, c.value.GetHashCode()) << c.text;
        EXPECT_EQ(c.text, c.value.ToString());
    }
}

TEST(CbIntTest, EqualComponentsMakeOneKey)
{
    EXPECT_EQ(CbInt3(1, -2, 3), CbInt3(1, -2, 3));
    EXPECT_NE(CbInt3(1, -2, 3), CbInt3(3, -2, 1));
    EXPECT_NE(CbInt2(4, 5), CbInt2(5, 4));
    std::unordered_map<CbInt3, int> cells;
    cells[CbInt3(1, -2, 3)] = 1;
    // Writes to the existing entry, so the map ends with two cells and the value 2.
    cells[CbInt3(1, -2, 3)] = 2;
    cells[CbInt3(3, -2, 1)] = 3;
    EXPECT_EQ(2u, cells.size());
    EXPECT_EQ(2, cells[CbInt3(1, -2, 3)]);
}

} // namespace

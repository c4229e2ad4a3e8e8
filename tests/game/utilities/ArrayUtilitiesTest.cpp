/*
 * Checks the array helpers for picking, joining, mapping, filtering and visiting elements. The
 * main distinction is how they treat missing elements: the forms with an offset tolerate an offset
 * past the end and an empty array, whereas the plain forms throw a ProgrammingError when there is
 * nothing to return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "game/utilities/ArrayUtilities.h"

using engine::ProgrammingError;
using Utilities::ArrayUtilities;

namespace {

const std::vector<std::string> kThree = {"e0", "e1", "e2"};

} // namespace

TEST(ArrayUtilities, OffsetFormsFallBackToTheEndElementPastTheEnd)
{
    struct Case {
        int offset;
        const char* first;
        const char* last;
    };
    // First counts from the front and Last from the back, so offset 2 of three gives e2 and e0.
    // Offset 5 is out of range, and each falls back to what it returns for offset 0.
    for (const Case& c : {Case{0, "e0", "e2"}, Case{1, "e1", "e1"}, Case{2, "e2", "e0"}, Case{5, "e0", "e2"}}) {
        EXPECT_EQ(c.first, ArrayUtilities::First(kThree, c.offset)) << "offset " << c.offset;
        EXPECT_EQ(c.last, ArrayUtilities::Last(kThree, c.offset)) << "offset " << c.offset;
    }
    const std::vector<std::string> empty;
    EXPECT_EQ("", ArrayUtilities::First(empty, 0));
    EXPECT_EQ("", ArrayUtilities::Last(empty, 3));
    // Only offsets that are too large are forgiven; a negative one is a caller's mistake and
    // throws.
    EXPECT_THROW(ArrayUtilities::First(kThree, -1), ProgrammingError);
    EXPECT_THROW(ArrayUtilities::Last(kThree, -1), ProgrammingError);
}

TEST(ArrayUtilities, PlainFirstLastAndSampleNeedElements)
{
    EXPECT_EQ("e0", ArrayUtilities::First(kThree));
    EXPECT_EQ("e2", ArrayUtilities::Last(kThree));
    // Sample gives the last element in every one of these calls. Repeating it ten times makes a
    // random pick among three almost certain to fail.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ("e2", ArrayUtilities::Sample(kThree));
    }
    const std::vector<int> empty;
    EXPECT_THROW(ArrayUtilities::First(empty), ProgrammingError);
    EXPECT_THROW(ArrayUtilities::Last(empty), ProgrammingError);
    EXPECT_THROW(ArrayUtilities::Sample(empty), ProgrammingError);
}

TEST(ArrayUtilities, JoinPutsTheSecondArrayAfterTheFirst)
{
    using Strings = std::vector<std::string>;
    struct Case {
        Strings arr1;
        Strings arr2;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {{}, {"a", "b"}, {"a", "b"}},
        {{"x"}, {"a", "b"}, {"x", "a", "b"}},
        {{"x", "y", "z"}, {"a"}, {"x", "y", "z", "a"}},
        {{"x"}, {}, {"x"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, ArrayUtilities::Join(c.arr1, c.arr2));
        // Merge must give the same result as Join, including when either side is empty.
        EXPECT_EQ(c.expected, ArrayUtilities::Merge(c.arr1, c.arr2));
    }
}

TEST(ArrayUtilities, MapFilterAndEachExecGoInOrder)
{
    const std::vector<int> array = {1, 2, 3};
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}),
              ArrayUtilities::Map(array, [](int v) { return std::to_string(v); }));
    EXPECT_EQ((std::vector<int>{1, 3}), ArrayUtilities::Filter(array, [](int v) { return v % 2 == 1; }));
    EXPECT_EQ(array, ArrayUtilities::ToList(array));
    std::vector<int> seen;
    // The callback may take the index as well. Value and index are packed into one number, so 2 at
    // index 1 becomes 21; both passes append to the same list, which shows the visiting order.
    ArrayUtilities::EachExec(array, [&](int v, int index) { seen.push_back(v * 10 + index); });
    ArrayUtilities::EachExec(array, [&](int v) { seen.push_back(v); });
    EXPECT_EQ((std::vector<int>{10, 21, 32, 1, 2, 3}), seen);
}

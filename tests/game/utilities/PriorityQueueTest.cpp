/*
 * Exercises a fixed-capacity heap queue through its ordering, enumeration, search and error
 * behaviour. Order comes from a type number or a comparer, and the largest item leads by default.
 * Enumerating is not read-only: it takes items out and puts each back as it is yielded, so a
 * loop's length decides what the queue holds afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "engine/core/RandomGenerator.h"
#include "game/utilities/PriorityQueue.h"

using engine::ProgrammingError;

namespace {

// Drains the queue, so the caller's queue is empty afterwards.
std::vector<int> PopAll(PriorityQueue<int>& queue)
{
    std::vector<int> items;
    while (queue.Count() > 0) {
        items.push_back(queue.Pop());
    }
    return items;
}

} // namespace

TEST(PriorityQueue, TypeChoosesLargestOrSmallestFirst)
{
    struct Case {
        int type;
        std::vector<int> expected;
    };
    // Type 0 puts the largest first; the nonzero values tried, including a negative one, put the
    // smallest first.
    for (const Case& c : {Case{0, {3, 2, 1}}, Case{1, {1, 2, 3}}, Case{-7, {1, 2, 3}}}) {
        PriorityQueue<int> queue(3, c.type);
        for (int item : {3, 1, 2}) {
            queue.Push(item);
        }
        EXPECT_EQ(c.expected, PopAll(queue)) << "type " << c.type;
    }
}

TEST(PriorityQueue, ComparerPutsItsLowestRankedItemFirst)
{
    // A negative result ranks x ahead of y, so the shortest string leads.
    PriorityQueue<std::string> queue(4, [](const std::string& x, const std::string& y) {
        return static_cast<int>(x.size()) - static_cast<int>(y.size());
    });
    for (const char* item : {"ccc", "a", "dddd", "bb"}) {
        queue.Push(item);
    }
    EXPECT_EQ("a", queue.Peek());
    EXPECT_EQ("a", queue.Pop());
    EXPECT_EQ("bb", queue.Pop());
    EXPECT_EQ("ccc", queue.Pop());
    EXPECT_EQ("dddd", queue.Pop());
}

TEST(PriorityQueue, KeepsHeapOrderOverManyPushesAndPops)
{
    // The fixed seed keeps the run repeatable, and 200 draws from so narrow a range must contain
    // duplicates, which the heap has to keep.
    engine::RandomGenerator generator(5);
    PriorityQueue<int> queue(200);
    std::vector<int> pushed;
    for (int i = 0; i < 200; ++i) {
        pushed.push_back(generator.Range(0, 50));
        queue.Push(pushed.back());
    }
    // Sorting through reverse iterators leaves the list in descending order, matching the default
    // order.
    std::sort(pushed.rbegin(), pushed.rend());
    EXPECT_EQ(pushed, PopAll(queue));
}

TEST(PriorityQueue, EnumerationYieldsHeadFirstAndRefillsTheQueue)
{
    PriorityQueue<int> queue(5);
    for (int item : {4, 9, 1, 7, 3}) {
        queue.Push(item);
    }
    EXPECT_EQ((std::vector<int>{9, 7, 4, 3, 1}), queue.ToArray());
    EXPECT_EQ(5, queue.Count());

    std::vector<int> counts;
    for (int item : queue) {
        (void)item;
        // The count starts at 1 and not 5, because the items are out of the queue when the loop
        // begins and return one per step.
        counts.push_back(queue.Count());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), counts);
    EXPECT_EQ((std::vector<int>{9, 7, 4, 3, 1}), PopAll(queue));
}

TEST(PriorityQueue, EnumerationBrokenOffKeepsOnlyTheItemsYielded)
{
    PriorityQueue<int> queue(3);
    for (int item : {1, 2, 3}) {
        queue.Push(item);
    }
    // Leaving after the first item means that only 3 was put back; 1 and 2 are lost.
    for (int item : queue) {
        EXPECT_EQ(3, item);
        break;
    }
    EXPECT_EQ(1, queue.Count());
    EXPECT_EQ(3, queue.Peek());
}

TEST(PriorityQueue, ContainsLooksAtEveryUsedSlot)
{
    PriorityQueue<int> queue(4);
    for (int item : {5, 1, 3, 2}) {
        queue.Push(item);
    }
    EXPECT_TRUE(queue.Contains(2));
    EXPECT_TRUE(queue.Contains(5));
    EXPECT_FALSE(queue.Contains(4));
    queue.Pop();
    EXPECT_FALSE(queue.Contains(5));
}

TEST(PriorityQueue, ClearEmptiesAndEmptyPeekReadsWhatSlotZeroLastHeld)
{
    PriorityQueue<int> fresh(2);
    EXPECT_EQ(0, fresh.Peek());

    PriorityQueue<int> queue(2);
    queue.Push(8);
    queue.Push(6);
    queue.Clear();
    EXPECT_EQ(0, queue.Count());
    // After both pushes 8 leads. Removing it moves 6 into slot zero, and removing 6 lowers the
    // count without wiping the slot, so an empty queue can still return a stale item.
    EXPECT_EQ(6, queue.Peek());
}

TEST(PriorityQueue, PushingAFullOrPoppingAnEmptyQueueIsAProgrammingError)
{
    PriorityQueue<int> queue(1);
    EXPECT_THROW(queue.Pop(), ProgrammingError);
    queue.Push(1);
    // A refused push must leave the count and the stored item as they were.
    EXPECT_THROW(queue.Push(2), ProgrammingError);
    EXPECT_EQ(1, queue.Count());
    EXPECT_EQ(1, queue.Pop());
    EXPECT_THROW(queue.Pop(), ProgrammingError);

    // With capacity 0 there is no slot zero to read, so even Peek throws.
    PriorityQueue<int> none(0);
    EXPECT_THROW(none.Peek(), ProgrammingError);
}

/*
 * Covers four small containers: a ring that hands out items in turn, a stack, a queue with a size
 * limit, and the free-standing queue helpers. The ring works on a list it shares with its creator,
 * so changes made from outside affect its turn order. Misuse such as reading from an empty
 * container or setting a limit of 0 must throw, while averaging nothing gives NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "game/utilities/LimitedQueue.h"
#include "game/utilities/QueueUtilities.h"
#include "game/utilities/RingBuffer.h"
#include "game/utilities/StackBuffer.h"

using engine::ProgrammingError;
using Utilities::LimitedQueue;
using Utilities::QueueUtilities;
using Utilities::RingBuffer;
using Utilities::StackBuffer;

TEST(RingBuffer, HandsOutItemsInTurnAndWrapsToTheFirst)
{
    RingBuffer<std::string> ring(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b"}));
    EXPECT_EQ("a", ring.GetItem());
    // Both getters advance the same position, so this yields the second item and the next call
    // wraps.
    EXPECT_EQ("b", ring.GetItemIterate());
    EXPECT_EQ("a", ring.GetItem());
}

TEST(RingBuffer, SharesTheGivenListSoLaterItemsTakeTheirTurn)
{
    auto items = std::make_shared<std::vector<int>>(std::vector<int>{1});
    RingBuffer<int> ring(items);
    // Added behind the ring's back through the shared pointer, yet it still gets its turn before
    // 3.
    items->push_back(2);
    ring.AddItem(3);
    EXPECT_EQ(3, ring.Count());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), *items);
    EXPECT_EQ(1, ring.GetItem());
    EXPECT_EQ(2, ring.GetItem());
    EXPECT_EQ(3, ring.GetItem());

    std::vector<int> indices;
    // Encodes item and index in one number: item 2 at index 1 gives 21, which proves the pairing
    // and the order.
    ring.Batch([&](const int& item, int index) { indices.push_back(item * 10 + index); });
    EXPECT_EQ((std::vector<int>{10, 21, 32}), indices);
}

TEST(RingBuffer, GetItemFromAnEmptyOrShrunkListIsAProgrammingError)
{
    RingBuffer<int> empty;
    EXPECT_THROW(empty.GetItem(), ProgrammingError);

    RingBuffer<int> ring;
    ring.AddItem(1);
    ring.AddItem(2);
    ring.GetItem();
    // The ring's position is now 1, and shrinking the list to one item puts it out of range. The
    // ring throws instead of wrapping silently.
    ring.Items().pop_back();
    EXPECT_THROW(ring.GetItem(), ProgrammingError);
}

TEST(StackBuffer, PopsLastInFirstOut)
{
    StackBuffer<std::string> stack;
    stack.Push("a");
    stack.Push("b");
    EXPECT_EQ(2, stack.Count());
    EXPECT_EQ("b", stack.Pop());
    EXPECT_EQ("a", stack.Pop());
    EXPECT_THROW(stack.Pop(), ProgrammingError);
}

TEST(LimitedQueue, DropsTheOldestItemWhenFull)
{
    LimitedQueue<float> queue(3);
    for (float item : {1.0f, 2.0f, 3.0f, 4.0f}) {
        queue.Enqueue(item);
    }
    EXPECT_EQ(3, queue.Count());
    // Adding 4 pushed out 1, leaving (2 + 3 + 4) / 3 = 3.
    EXPECT_FLOAT_EQ(3.0f, queue.Average());
    EXPECT_EQ(2.0f, queue.Peek());
    EXPECT_EQ(2.0f, queue.Dequeue());
    EXPECT_EQ(3.0f, queue.Dequeue());
    EXPECT_EQ(4.0f, queue.Dequeue());
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(LimitedQueue, EmptyQueueAveragesToNaNAndRefusesPeekAndDequeue)
{
    LimitedQueue<float> queue(2);
    queue.Enqueue(1.0f);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    // An average over zero items has no value, so callers must test for NaN or emptiness before
    // using it.
    EXPECT_TRUE(std::isnan(queue.Average()));
    EXPECT_THROW(queue.Peek(), ProgrammingError);
    EXPECT_THROW(queue.Dequeue(), ProgrammingError);
}

TEST(LimitedQueue, LimitBelowOneIsAProgrammingError)
{
    EXPECT_THROW(LimitedQueue<int>(0), ProgrammingError);
    std::deque<int> queue{1};
    EXPECT_THROW(QueueUtilities::EnqueueWithLimit(queue, 2, 0), ProgrammingError);
}

TEST(QueueUtilities, EnqueueWithLimitRemovesAsManyAsNeeded)
{
    std::deque<int> queue{1, 2, 3, 4, 5};
    // Room is made for the new item as well: four old items go, so that 5 and 6 together meet the
    // limit of 2.
    QueueUtilities::EnqueueWithLimit(queue, 6, 2);
    EXPECT_EQ((std::deque<int>{5, 6}), queue);
}

TEST(QueueUtilities, AverageOfFloats)
{
    EXPECT_FLOAT_EQ(2.5f, QueueUtilities::Average(std::deque<float>{1.0f, 4.0f}));
    EXPECT_TRUE(std::isnan(QueueUtilities::Average(std::deque<float>{})));
}

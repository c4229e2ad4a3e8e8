/*
 * Checks the order in which a draw list hands out its items after sorting. Queue decides first and
 * distance only within a queue, with opaque items near to far and transparent ones far to near.
 */
#include "engine/render/DrawList.h"

#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(DrawList, OrdersByQueueThenOpaqueNearFirstAndTransparentFarFirst)
{
    struct Entry {
        int subMesh; // names the entry
        int queue;
        float distance;
    };
    const Entry added[] = {
        {0, RenderQueue::Transparent, 2}, {1, RenderQueue::Geometry, 9}, {2, RenderQueue::Transparent, 7},
        {3, RenderQueue::Geometry, 1},    {4, RenderQueue::Background, 50}, {5, RenderQueue::Geometry, 1},
        {6, RenderQueue::Overlay, 0},     {7, RenderQueue::AlphaTest, 0.5f},
    };
    DrawList list;
    for (const Entry& entry : added) {
        list.Add({.subMesh = entry.subMesh, .renderQueue = entry.queue, .distance = entry.distance});
    }

    // Entry 7 is nearer than the geometry but follows it, because its queue is later. Among the
    // transparent entries, 2 at distance 7 comes before 0 at distance 2.
    list.Sort();

    std::vector<int> order;
    for (const DrawItem& item : list.Items()) {
        order.push_back(item.subMesh);
    }
    // 3 and 5 tie and keep the order they were added in.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 5, 1, 7, 2, 0, 6}));
}

} // namespace
} // namespace engine

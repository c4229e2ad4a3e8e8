/*
 * Sorts draw items by queue, then by distance in a direction the queue decides.
 */
#include "engine/render/DrawList.h"

#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace engine {

namespace {

bool DrawsBefore(const DrawItem& a, const DrawItem& b)
{
    if (a.renderQueue != b.renderQueue) {
        return a.renderQueue < b.renderQueue;
    }
    // With distances 2 and 5, an opaque queue draws 2 first, a transparent one 5.
    return RenderQueue::IsTransparent(a.renderQueue) ? a.distance > b.distance : a.distance < b.distance;
}

} // namespace

void DrawList::Sort()
{
    std::stable_sort(items_.begin(), items_.end(), DrawsBefore);
}

} // namespace engine

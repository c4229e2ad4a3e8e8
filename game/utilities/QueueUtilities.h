#pragma once

#include <deque>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/ProgrammingError.h"

namespace Utilities {

// The size limit and the average of a bounded queue, as free operations on a plain queue.
class QueueUtilities {
public:
    // Removes as many of the oldest items as it takes to get below the limit, then appends.
    template <class T>
    static void EnqueueWithLimit(std::deque<T>& queue, T item, int maxSize)
    {
        RequirePositiveLimit(maxSize);
        while (static_cast<int>(queue.size()) >= maxSize) {
            queue.pop_front();
        }
        queue.push_back(std::move(item));
    }

    // NaN for an empty queue (0 divided by 0).
    template <class T>
    static float Average(const std::deque<T>& queue)
    {
        if (queue.empty()) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        float sum = 0.0f;
        for (const T& item : queue) {
            sum += static_cast<float>(item);
        }
        return sum / static_cast<float>(queue.size());
    }

    static void RequirePositiveLimit(int maxSize)
    {
        if (maxSize < 1) {
            throw engine::ProgrammingError("a queue limit must be at least 1, not " + std::to_string(maxSize));
        }
    }
};

} // namespace Utilities

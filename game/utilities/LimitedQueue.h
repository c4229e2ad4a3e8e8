/*
 * Holds a bounded history in a deque: new items enter at the back, and the front is both the next
 * to be read and the first to be dropped. Reading or removing from an empty queue throws instead
 * of reaching the deque.
 */
#pragma once

#include <deque>
#include <utility>

#include "engine/core/ProgrammingError.h"
#include "game/utilities/QueueUtilities.h"

namespace Utilities {

// A first-in-first-out queue that drops its oldest item when full.
template <class T>
class LimitedQueue {
public:
    explicit LimitedQueue(int maxSize) : _maxSize(maxSize) { QueueUtilities::RequirePositiveLimit(maxSize); }

    // Drops at most one item per call.
    void Enqueue(T item)
    {
        // A limit of at least 1 means a full queue has a front to drop. With limit 3, adding 4 to
        // 1, 2, 3 leaves 2, 3, 4.
        if (static_cast<int>(_queue.size()) >= _maxSize) {
            _queue.pop_front();
        }
        _queue.push_back(std::move(item));
    }

    T Dequeue()
    {
        RequireItem("Dequeue");
        // Moved out before pop_front destroys the element.
        T item = std::move(_queue.front());
        _queue.pop_front();
        return item;
    }

    T Peek() const
    {
        RequireItem("Peek");
        return _queue.front();
    }

    void Clear() { _queue.clear(); }
    int Count() const { return static_cast<int>(_queue.size()); }
    bool IsEmpty() const { return _queue.empty(); }

    // NaN for an empty queue.
    float Average() const { return QueueUtilities::Average(_queue); }

private:
    void RequireItem(const char* operation) const
    {
        if (_queue.empty()) {
            throw engine::ProgrammingError(std::string("LimitedQueue::") + operation + " on an empty queue");
        }
    }

    std::deque<T> _queue;
    int _maxSize;
};

} // namespace Utilities

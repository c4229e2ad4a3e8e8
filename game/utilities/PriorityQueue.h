#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ProgrammingError.h"

// A binary heap in a fixed-size array. The head is the smallest item under the comparer;
// without one, the largest item when type is 0 and the smallest for any other type.
// Items that compare equal come out in no fixed order.
template <class T>
class PriorityQueue {
public:
    // Negative, zero or positive as x orders before, with or after y.
    using Comparer = std::function<int(const T& x, const T& y)>;

    class Enumerator;

    PriorityQueue(int maxSize, Comparer comparer) : _comparer(std::move(comparer)), _heap(Capacity(maxSize)) {}
    explicit PriorityQueue(int maxSize, int type = 0) : _type(type), _heap(Capacity(maxSize)) {}

    void Push(T x)
    {
        if (_sz >= static_cast<int>(_heap.size())) {
            throw engine::ProgrammingError("PriorityQueue::Push on a full queue of " + std::to_string(_heap.size()));
        }
        int i = _sz++;
        ++_count;
        while (i > 0) {
            const int p = (i - 1) / 2;
            if (Compare(_heap[p], x) <= 0) {
                break;
            }
            _heap[i] = _heap[p];
            i = p;
        }
        _heap[i] = std::move(x);
    }

    // The vacated slot keeps its old value, which an empty queue's Peek then reads.
    T Pop()
    {
        if (_count <= 0) {
            throw engine::ProgrammingError("PriorityQueue::Pop on an empty queue");
        }
        --_count;
        T result = _heap[0];
        const T x = _heap[--_sz];
        int i = 0;
        while (2 * i + 1 < _sz) {
            int a = 2 * i + 1;
            const int b = 2 * i + 2;
            if (b < _sz && Compare(_heap[b], _heap[a]) < 0) {
                a = b;
            }
            if (Compare(_heap[a], x) >= 0) {
                break;
            }
            _heap[i] = _heap[a];
            i = a;
        }
        _heap[i] = x;
        return result;
    }

    // On an empty queue: whatever slot 0 last held (the default value if never used).
    T Peek() const
    {
        if (_heap.empty()) {
            throw engine::ProgrammingError("PriorityQueue::Peek on a queue of capacity 0");
        }
        return _heap[0];
    }

    int Count() const { return _count; }

    bool Contains(const T& x) const
    {
        for (int i = 0; i < _sz; ++i) {
            if (x == _heap[i]) {
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        while (Count() > 0) {
            Pop();
        }
    }

    // Yields the items head first. The first step pops them all; each step pushes its item
    // back, so a full enumeration leaves the queue as it was and one broken off leaves only
    // the items already yielded.
    // The enumerator stands on the first item (or at the end) when returned.
    Enumerator GetEnumerator() { return Enumerator(*this); }
    Enumerator begin() { return GetEnumerator(); }
    std::default_sentinel_t end() { return {}; }

    std::vector<T> ToArray()
    {
        std::vector<T> items;
        items.reserve(static_cast<std::size_t>(_sz));
        for (const T& item : *this) {
            items.push_back(item);
        }
        return items;
    }

private:
    static std::size_t Capacity(int maxSize)
    {
        if (maxSize < 0) {
            throw engine::ProgrammingError("PriorityQueue capacity " + std::to_string(maxSize) + " is negative");
        }
        return static_cast<std::size_t>(maxSize);
    }

    int Compare(const T& x, const T& y) const
    {
        if (_comparer) {
            return _comparer(x, y);
        }
        return _type == 0 ? CompareOwn(y, x) : CompareOwn(x, y);
    }

    static int CompareOwn(const T& x, const T& y)
    {
        if (x < y) {
            return -1;
        }
        return y < x ? 1 : 0;
    }

    Comparer _comparer;
    int _type = 0;
    std::vector<T> _heap;
    int _sz = 0;
    int _count = 0;
};

template <class T>
class PriorityQueue<T>::Enumerator {
public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Enumerator() = default;
    explicit Enumerator(PriorityQueue& queue) : _state(std::make_shared<State>(queue)) { ++*this; }

    const T& operator*() const { return _state->current; }
    const T* operator->() const { return &_state->current; }

    Enumerator& operator++()
    {
        State& state = *_state;
        if (!state.started) {
            state.started = true;
            while (state.queue->Count() > 0) {
                state.popped.push_back(state.queue->Pop());
            }
        }
        if (state.next >= state.popped.size()) {
            state.finished = true;
            return *this;
        }
        state.current = state.popped[state.next++];
        state.queue->Push(state.current);
        return *this;
    }
    void operator++(int) { ++*this; }

    friend bool operator==(const Enumerator& it, std::default_sentinel_t) { return !it._state || it._state->finished; }

private:
    // Shared by copies, as an enumeration is a single pass.
    struct State {
        explicit State(PriorityQueue& queue) : queue(&queue) {}
        PriorityQueue* queue;
        std::vector<T> popped;
        std::size_t next = 0;
        T current{};
        bool started = false;
        bool finished = false;
    };

    std::shared_ptr<State> _state;
};

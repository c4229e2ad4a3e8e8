/*
 * Pairs a shared vector with a private cursor. GetItem copies out the item at the cursor and moves
 * it on, wrapping at the end, while Batch visits the whole list and leaves the cursor alone.
 */
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ProgrammingError.h"

namespace Utilities {

// A list handed out in turn. The list given at construction is shared with the caller,
// not copied, so items the caller adds later take their turn too.
template <class T>
class RingBuffer {
public:
    // A null list is replaced by a new empty one, so _items is always set.
    explicit RingBuffer(std::shared_ptr<std::vector<T>> items = nullptr)
        : _items(items ? std::move(items) : std::make_shared<std::vector<T>>())
    {
    }

    int Count() const { return static_cast<int>(_items->size()); }
    std::vector<T>& Items() { return *_items; }
    const std::vector<T>& Items() const { return *_items; }

    void AddItem(T item) { _items->push_back(std::move(item)); }

    T GetItem()
    {
        // Catches an empty list, and one that another holder has shortened past the cursor.
        if (_currentIndex >= _items->size()) {
            throw engine::ProgrammingError("RingBuffer::GetItem: index " + std::to_string(_currentIndex) +
                                           " is outside a list of " + std::to_string(_items->size()));
        }
        T item = (*_items)[_currentIndex];
        // With three items the cursor goes 0, 1, 2, 0. The check above rules out a zero size.
        _currentIndex = (_currentIndex + 1) % _items->size();
        return item;
    }

    T GetItemIterate() { return GetItem(); }

    template <class F>
        requires std::invocable<F&, const T&>
    void Batch(F func) const
    {
        // func must not add or remove items, which would invalidate this loop's iterators.
        for (const T& item : *_items) {
            func(item);
        }
    }

    template <class F>
        requires std::invocable<F&, const T&, int>
    void Batch(F func) const
    {
        for (std::size_t i = 0; i < _items->size(); ++i) {
            func((*_items)[i], static_cast<int>(i));
        }
    }

private:
    std::shared_ptr<std::vector<T>> _items;
    std::size_t _currentIndex = 0;
};

} // namespace Utilities

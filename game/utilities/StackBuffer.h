/*
 * Keeps items in a vector whose back is the top, so pushing and popping never shift the rest.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/core/ProgrammingError.h"

namespace Utilities {

// A last-in-first-out list.
template <class T>
class StackBuffer {
public:
    void Push(T item) { _items.push_back(std::move(item)); }

    T Pop()
    {
        if (_items.empty()) {
            throw engine::ProgrammingError("StackBuffer::Pop on an empty stack");
        }
        // Moved out before the removal, since pop_back destroys the element.
        T item = std::move(_items.back());
        _items.pop_back();
        return item;
    }

    int Count() const { return static_cast<int>(_items.size()); }

private:
    std::vector<T> _items;
};

} // namespace Utilities

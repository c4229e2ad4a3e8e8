/*
 * Gives array code one place for access by position, iteration, joining, mapping and filtering.
 * Map and Filter run through EachExec and gather what their callables let through, and Merge hands
 * over to Join. Two private checks turn a wrong call into a ProgrammingError before an element is
 * read. No state is kept between calls.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ProgrammingError.h"

namespace Utilities {

// Stateless operations over a fixed-length array (held in a std::vector). Each returns a
// new array unless it says otherwise.
class ArrayUtilities {
public:
    template <class T>
    static std::vector<T> ToList(const std::vector<T>& array)
    {
        return array;
    }

    template <class T>
    static T First(const std::vector<T>& array)
    {
        // front() on an empty vector is undefined behaviour, so the check has to come first.
        RequireElements(array, "First");
        return array.front();
    }

    // Element offset, or element 0 when offset is past the end; none for an empty array.
    template <class T>
    static T First(const std::vector<T>& array, int offset)
    {
        // Checked before the empty case, so a negative offset throws even for an empty array. Cast
        // to size_t unchecked, it would become a huge index and pass as merely past the end.
        RequireNonNegativeOffset(offset);
        if (array.empty()) {
            return T{};
        }
        const auto index = static_cast<std::size_t>(offset);
        // With {a, b, c}, offset 1 gives b and offset 5 falls back to a.
        return index < array.size() ? array[index] : array.front();
    }

    template <class T>
    static T Last(const std::vector<T>& array)
    {
        RequireElements(array, "Last");
        return array.back();
    }

    // Element offset places before the last, or the last when offset is past the end; none
    // for an empty array.
    template <class T>
    static T Last(const std::vector<T>& array, int offset)
    {
        RequireNonNegativeOffset(offset);
        if (array.empty()) {
            return T{};
        }
        const auto index = static_cast<std::size_t>(offset);
        // For three elements and offset 1 the index is 3 - 1 - 1 = 1.
        return index < array.size() ? array[array.size() - 1 - index] : array.back();
    }

    // The requires clauses choose between the two overloads by the arguments func accepts. A
    // callable that works both with and without the index fits both, and the call is then
    // ambiguous.
    template <class T, class F>
        requires std::invocable<F&, const T&>
    static void EachExec(const std::vector<T>& array, F func)
    {
        for (std::size_t i = 0; i < array.size(); ++i) {
            // The copy stays valid even if func changes the array through another name. The size
            // is read again each round, so elements appended that way are visited too.
            const T item = array[i];
            func(item);
        }
    }

    template <class T, class F>
        requires std::invocable<F&, const T&, int>
    static void EachExec(const std::vector<T>& array, F func)
    {
        for (std::size_t i = 0; i < array.size(); ++i) {
            const T item = array[i];
            func(item, static_cast<int>(i));
        }
    }

    // Always the last element; it draws no random number.
    template <class T>
    static T Sample(const std::vector<T>& array)
    {
        RequireElements(array, "Sample");
        return array.back();
    }

    template <class T>
    static std::vector<T> Join(const std::vector<T>& arr1, const std::vector<T>& arr2)
    {
        std::vector<T> result;
        result.reserve(arr1.size() + arr2.size());
        result.insert(result.end(), arr1.begin(), arr1.end());
        result.insert(result.end(), arr2.begin(), arr2.end());
        return result;
    }

    // Nothing is sorted or dropped: {1, 2} and {2, 3} give {1, 2, 2, 3}.
    template <class T>
    static std::vector<T> Merge(const std::vector<T>& arr1, const std::vector<T>& arr2)
    {
        return Join(arr1, arr2);
    }

    template <class T, class F>
    static auto Map(const std::vector<T>& array, F mapFunc)
    {
        // decay_t strips const and references, so a mapFunc that returns a const reference still
        // yields a vector of values.
        std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> result;
        result.reserve(array.size());
        EachExec(array, [&](const T& item) { result.push_back(mapFunc(item)); });
        return result;
    }

    template <class T, class F>
    static std::vector<T> Filter(const std::vector<T>& array, F validateFunc)
    {
        std::vector<T> result;
        EachExec(array, [&](const T& item) {
            if (validateFunc(item)) {
                result.push_back(item);
            }
        });
        return result;
    }

private:
    template <class T>
    static void RequireElements(const std::vector<T>& array, const char* operation)
    {
        if (array.empty()) {
            throw engine::ProgrammingError(std::string("ArrayUtilities::") + operation + " of an empty array");
        }
    }

    static void RequireNonNegativeOffset(int offset)
    {
        if (offset < 0) {
            throw engine::ProgrammingError("negative offset " + std::to_string(offset));
        }
    }
};

} // namespace Utilities

#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Random.h"

namespace Utilities {

// Stateless operations over a list, driven by callbacks. Each returns a new list unless it
// says otherwise. "None" is the element type's default value (an unset Ref, 0, the zero
// vector). Forward walks read the count before each step, so an element an action appends
// is visited too; backward walks read it once.
class ListUtilities {
public:
    template <class T>
    struct DifferenceListPair {
        std::vector<T> TrueList;
        std::vector<T> FalseList;
    };

    // Removes and returns the first element; none for an empty list.
    template <class T>
    static T TryShiftQueue(std::vector<T>& list)
    {
        if (list.empty()) {
            return T{};
        }
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }

    template <class T>
    static T First(const std::vector<T>& list)
    {
        return list.empty() ? T{} : list.front();
    }

    template <class T>
    static T Last(const std::vector<T>& list)
    {
        return list.empty() ? T{} : list.back();
    }

    // The element offset places before the last; none when the list is shorter than that.
    template <class T>
    static T Last(const std::vector<T>& list, int offset)
    {
        RequireNonNegativeOffset(offset);
        const auto count = static_cast<std::int64_t>(list.size());
        if (count < static_cast<std::int64_t>(offset) + 1) {
            return T{};
        }
        return list[static_cast<std::size_t>(count - 1 - offset)];
    }

    template <class T, class F>
    static bool Some(const std::vector<T>& list, F validateFunc)
    {
        bool found = false;
        Walk(list, [&](const T& item, int) { return !(found = validateFunc(item)); });
        return found;
    }

    template <class T, class F>
    static bool All(const std::vector<T>& list, F validateFunc)
    {
        bool passed = true;
        Walk(list, [&](const T& item, int) { return passed = validateFunc(item); });
        return passed;
    }

    template <class T, class F>
    static bool Every(const std::vector<T>& list, F mapFunc)
    {
        return All(list, std::move(mapFunc));
    }

    // Wraps around on overflow (two's complement).
    template <class T, class F>
    static std::int32_t Sum(const std::vector<T>& list, F func)
    {
        std::uint32_t sum = 0;
        Walk(list, [&](const T& item, int) {
            sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(func(item)));
            return true;
        });
        return static_cast<std::int32_t>(sum);
    }

    template <class T, class F>
    static float Accumulate(const std::vector<T>& list, F accumulateFunc)
    {
        float sum = 0.0f;
        Walk(list, [&](const T& item, int) {
            sum += static_cast<float>(accumulateFunc(item));
            return true;
        });
        return sum;
    }

    template <class T, class F>
    static float Average(const std::vector<T>& list, F accumulateFunc)
    {
        if (list.empty()) {
            return 0.0f;
        }
        const float sum = Accumulate(list, std::move(accumulateFunc));
        return sum / static_cast<float>(list.size());
    }

    // The first value stands until a strictly smaller one comes; 0 for an empty list.
    template <class T, class F>
    static float Min(const std::vector<T>& list, F func)
    {
        float min = 0.0f;
        Walk(list, [&](const T& item, int index) {
            const float value = func(item);
            if (index == 0 || value < min) {
                min = value;
            }
            return true;
        });
        return min;
    }

    // The element with the smallest value; the earliest wins ties, and a NaN first value is
    // never replaced.
    template <class T, class F>
    static T MatchMin(const std::vector<T>& list, F func)
    {
        T best{};
        float bestValue = 0.0f;
        Walk(list, [&](const T& item, int index) {
            const float value = func(item);
            if (index == 0 || value < bestValue) {
                best = item;
                bestValue = value;
            }
            return true;
        });
        return best;
    }

    template <class T, class F>
    static T FilterMin(const std::vector<T>& list, F func)
    {
        return MatchMin(list, std::move(func));
    }

    template <class T, class F>
        requires std::invocable<F&, const T&>
    static void EachExec(const std::vector<T>& list, F func)
    {
        Walk(list, [&](const T& item, int) {
            func(item);
            return true;
        });
    }

    template <class T, class F>
        requires std::invocable<F&, const T&, int>
    static void EachExec(const std::vector<T>& list, F func)
    {
        Walk(list, [&](const T& item, int index) {
            func(item, index);
            return true;
        });
    }

    template <class T, class F>
    static void EachExecLast(const std::vector<T>& list, F func)
    {
        for (std::size_t i = list.size(); i-- > 0;) {
            const T item = ElementAt(list, i);
            func(item);
        }
    }

    template <class T, class F>
    static T Find(const std::vector<T>& list, F validateFunc)
    {
        return FindFirst(list, validateFunc).value_or(T{});
    }

    template <class T, class F>
    static int FindIndex(const std::vector<T>& list, F validateFunc)
    {
        int found = -1;
        Walk(list, [&](const T& item, int index) {
            if (validateFunc(item)) {
                found = index;
                return false;
            }
            return true;
        });
        return found;
    }

    template <class T, class F, class G>
    static T FindExec(const std::vector<T>& list, F validateFunc, G execFunc)
    {
        const std::optional<T> found = FindFirst(list, validateFunc);
        if (!found) {
            return T{};
        }
        execFunc(*found);
        return *found;
    }

    // Walks from the last element down; the last is the first best, and an element replaces
    // the best when conditionFunc(element, best) is true.
    template <class T, class F>
    static T FindWith(const std::vector<T>& list, F conditionFunc)
    {
        if (list.empty()) {
            return T{};
        }
        const std::size_t count = list.size();
        T best = list[count - 1];
        for (std::size_t i = count - 1; i-- > 0;) {
            const T candidate = ElementAt(list, i);
            if (conditionFunc(candidate, best)) {
                best = candidate;
            }
        }
        return best;
    }

    template <class T, class F>
    static std::vector<T> Filter(const std::vector<T>& list, F validateFunc)
    {
        std::vector<T> result;
        Walk(list, [&](const T& item, int) {
            if (validateFunc(item)) {
                result.push_back(item);
            }
            return true;
        });
        return result;
    }

    template <class T, class F>
        requires std::invocable<F&, const T&>
    static auto Map(const std::vector<T>& list, F mapFunc)
    {
        std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> result;
        Walk(list, [&](const T& item, int) {
            result.push_back(mapFunc(item));
            return true;
        });
        return result;
    }

    template <class T, class F>
        requires std::invocable<F&, const T&, int>
    static auto Map(const std::vector<T>& list, F mapFunc)
    {
        std::vector<std::decay_t<std::invoke_result_t<F&, const T&, int>>> result;
        Walk(list, [&](const T& item, int index) {
            result.push_back(mapFunc(item, index));
            return true;
        });
        return result;
    }

    // An element at a uniformly random index, drawn from the engine's generator.
    template <class T>
    static T Sample(const std::vector<T>& list)
    {
        if (list.empty()) {
            throw engine::ProgrammingError("ListUtilities::Sample of an empty list");
        }
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // An element at a random index that excludeIndices does not hold.
    template <class T>
    static T Sample(const std::vector<T>& list, const std::vector<int>& excludeIndices)
    {
        const std::vector<int> indices = Difference(Range(static_cast<int>(list.size())), excludeIndices);
        if (indices.empty()) {
            throw engine::ProgrammingError("ListUtilities::Sample: every index of the list is excluded");
        }
        return list[static_cast<std::size_t>(Sample(indices))];
    }

    // 0, 1, ..., num - 1.
    static std::vector<int> Range(int num)
    {
        std::vector<int> result;
        for (int i = 0; i < num; ++i) {
            result.push_back(i);
        }
        return result;
    }

    static std::vector<int> CreateIndicesList(int num) { return Range(num); }

    // The elements excludeList does not contain, duplicates kept.
    template <class T>
    static std::vector<T> Difference(const std::vector<T>& list, const std::vector<T>& excludeList)
    {
        return Filter(list, [&](const T& item) {
            return std::find(excludeList.begin(), excludeList.end(), item) == excludeList.end();
        });
    }

    // The elements for which func(element, excluded) is false for every excluded one.
    template <class T, class U, class F>
    static std::vector<T> Difference(const std::vector<T>& list, const std::vector<U>& excludeList, F func)
    {
        return Filter(list, [&](const T& item) {
            bool excluded = false;
            Walk(excludeList, [&](const U& other, int) { return !(excluded = func(item, other)); });
            return !excluded;
        });
    }

    template <class T, class F>
    static DifferenceListPair<T> DifferenceList(const std::vector<T>& list, F iterateFunc)
    {
        DifferenceListPair<T> pair;
        Walk(list, [&](const T& item, int) {
            (iterateFunc(item) ? pair.TrueList : pair.FalseList).push_back(item);
            return true;
        });
        return pair;
    }

    template <class T>
    static bool IsEmpty(const std::vector<T>& list)
    {
        return list.empty();
    }

    // A new list in random order. Shuffling draws from a fresh generator of its own, never
    // from the engine's global one.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list)
    {
        engine::RandomGenerator generator = engine::Random::Fresh();
        std::vector<std::pair<int, std::size_t>> keyed;
        keyed.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            keyed.emplace_back(generator.Range(0, 2147483647), i);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> result;
        result.reserve(list.size());
        for (const auto& [key, index] : keyed) {
            result.push_back(list[index]);
        }
        return result;
    }

    // A left fold: accumulator = reduceFunc(element, accumulator), first to last.
    template <class T, class U, class F>
    static U Reduce(const std::vector<T>& list, F reduceFunc, U initialValue)
    {
        U accumulator = std::move(initialValue);
        Walk(list, [&](const T& item, int) {
            accumulator = reduceFunc(item, accumulator);
            return true;
        });
        return accumulator;
    }

    // Drops only missing references: a destroyed object that is still referenced stays.
    template <class T>
    static std::vector<T> Trim(const std::vector<T>& list)
    {
        return Filter(list, [](const T& item) { return !IsMissingReference(item); });
    }

    template <class T>
    static std::vector<T> FLat(const std::vector<std::vector<T>>& list)
    {
        std::vector<T> result;
        for (const std::vector<T>& inner : list) {
            result.insert(result.end(), inner.begin(), inner.end());
        }
        return result;
    }

    template <class T, class F>
    static auto Flat(const std::vector<T>& list, F func)
    {
        std::decay_t<std::invoke_result_t<F&, const T&>> result;
        Walk(list, [&](const T& item, int) {
            const auto inner = func(item);
            result.insert(result.end(), inner.begin(), inner.end());
            return true;
        });
        return result;
    }

    template <class T>
    static bool TryAddIfNotExists(std::vector<T>& list, const T& elem)
    {
        if (std::find(list.begin(), list.end(), elem) != list.end()) {
            return false;
        }
        list.push_back(elem);
        return true;
    }

    // Removes the first occurrence when there is one.
    template <class T>
    static bool TryRemoveIfNotExists(std::vector<T>& list, const T& elem)
    {
        const auto found = std::find(list.begin(), list.end(), elem);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        return true;
    }

    // Depth first, in pre-order: iterateFunc(element), then the walk into the children
    // matchFunc gives (a list, or nothing: an empty optional or a null pointer). matchFunc
    // must describe a tree; there is no guard against cycles.
    template <class T, class F, class G>
    static void Recursive(const std::vector<T>& list, F&& iterateFunc, G&& matchFunc)
    {
        Walk(list, [&](const T& item, int) {
            iterateFunc(item);
            const auto children = matchFunc(item);
            if (children) {
                Recursive(*children, iterateFunc, matchFunc);
            }
            return true;
        });
    }

private:
    template <class T, class F>
    static std::optional<T> FindFirst(const std::vector<T>& list, F& validateFunc)
    {
        std::optional<T> found;
        Walk(list, [&](const T& item, int) {
            if (validateFunc(item)) {
                found = item;
            }
            return !found;
        });
        return found;
    }

    // Calls visit(element, index) from the first element until it returns false. Each
    // element is copied first, so a callback that grows the list cannot pull it away.
    template <class T, class Visit>
    static void Walk(const std::vector<T>& list, Visit&& visit)
    {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const T item = list[i];
            if (!visit(item, static_cast<int>(i))) {
                return;
            }
        }
    }

    template <class T>
    static T ElementAt(const std::vector<T>& list, std::size_t index)
    {
        if (index >= list.size()) {
            throw engine::ProgrammingError("index " + std::to_string(index) + " is outside a list of " +
                                           std::to_string(list.size()));
        }
        return list[index];
    }

    static void RequireNonNegativeOffset(int offset)
    {
        if (offset < 0) {
            throw engine::ProgrammingError("negative offset " + std::to_string(offset));
        }
    }

    template <class T>
    static bool IsMissingReference(const T& item)
    {
        if constexpr (requires { item.IsSet(); }) {
            return !item.IsSet();
        } else if constexpr (requires { item == nullptr; }) {
            return item == nullptr;
        } else {
            return false;
        }
    }
};

} // namespace Utilities

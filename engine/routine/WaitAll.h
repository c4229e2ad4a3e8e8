#pragma once

#include <concepts>
#include <utility>
#include <vector>

#include "engine/routine/RoutineHandle.h"

namespace engine {

// Awaiting it waits until every listed routine has ended; at once when all have already.
// `co_await WaitAll(a, b, c)`; GCC 12 cannot compile a braced list inside a co_await, so
// build a vector beforehand for lists of run-time length.
struct WaitAll {
    explicit WaitAll(std::vector<RoutineHandle> list) : routines(std::move(list)) {}
    template <std::same_as<RoutineHandle>... More>
    explicit WaitAll(RoutineHandle first, More... more) : routines{std::move(first), std::move(more)...}
    {
    }

    std::vector<RoutineHandle> routines;
};

} // namespace engine

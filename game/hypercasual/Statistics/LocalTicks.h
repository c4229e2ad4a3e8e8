#pragma once

#include <cstdint>
#include <functional>

namespace Vornik::Statistics {

// The library's one reading of the clock: the local time in 100-nanosecond ticks since the
// start of year 1: the engine's local clock unless a test sets a source of its own.
class LocalTicks {
public:
    using Source = std::function<std::int64_t()>;

    static void SetSource(Source source);
    static std::int64_t Now();
};

} // namespace Vornik::Statistics

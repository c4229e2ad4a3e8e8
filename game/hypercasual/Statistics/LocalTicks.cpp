/*
 * Reads the time through one replaceable source shared by the whole process; setting an empty
 * source brings back the engine's local clock.
 */
#include "game/hypercasual/Statistics/LocalTicks.h"

#include <utility>

#include "engine/time/LocalClock.h"

namespace Vornik::Statistics {

namespace {

LocalTicks::Source& CurrentSource()
{
    static LocalTicks::Source source;
    return source;
}

} // namespace

void LocalTicks::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

std::int64_t LocalTicks::Now()
{
    const Source& source = CurrentSource();
    return source ? source() : engine::LocalClock::Now().Ticks();
}

} // namespace Vornik::Statistics

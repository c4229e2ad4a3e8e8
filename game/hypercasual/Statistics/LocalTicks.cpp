#include "game/hypercasual/Statistics/LocalTicks.h"

#include <utility>

#include "engine/core/ProgrammingError.h"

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
    if (!source) {
        throw engine::ProgrammingError("LocalTicks has no clock source");
    }
    return source();
}

} // namespace Vornik::Statistics

/*
 * Pairs a bin centre with the number of samples counted there.
 */
#pragma once

#include <cstdint>

namespace Vornik::Statistics {

struct HistogramEntry {
    double binCenter = 0.0;
    std::int32_t count = 0;
};

} // namespace Vornik::Statistics

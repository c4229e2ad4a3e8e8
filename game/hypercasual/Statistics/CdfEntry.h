#pragma once

namespace Vornik::Statistics {

// One point of a cumulative distribution table.
struct CdfEntry {
    double x = 0.0;
    double cdf = 0.0;
};

} // namespace Vornik::Statistics

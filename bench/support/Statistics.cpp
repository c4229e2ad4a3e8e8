/*
 * Picks single ranked values from a copy of the input, so the caller's order is kept and nothing
 * is interpolated.
 */
#include "bench/support/Statistics.h"

#include <algorithm>
#include <cmath>

namespace bench {

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0.0;
    }
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    // Ten values at 0.95 give rank 10, index 9; a fraction of 0 gives rank 0, lifted to the first
    // value.
    const std::size_t index = std::max<std::size_t>(static_cast<std::size_t>(rank), 1) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

} // namespace bench

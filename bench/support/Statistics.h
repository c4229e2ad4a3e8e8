#pragma once

#include <vector>

namespace bench {

// The middle value (the upper one of an even count); 0 for none.
double Median(std::vector<double> values);
// The value below which the fraction (0..1) of the values lies (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double fraction);

} // namespace bench

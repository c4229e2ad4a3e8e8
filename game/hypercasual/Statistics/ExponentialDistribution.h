/*
 * Joins the exponential density with a sampler; both read the one average inherited from
 * ExponentialFunction, so changing it moves both.
 */
#pragma once

#include "game/hypercasual/Statistics/ExponentialFunction.h"
#include "game/hypercasual/Statistics/IDistribution.h"

namespace Vornik::Statistics {

class ExponentialDistribution : public ExponentialFunction, public IDistribution {
public:
    explicit ExponentialDistribution(double average);

    // -average * ln(1 - u).
    double Sample(Rand64& random) const override;
};

} // namespace Vornik::Statistics

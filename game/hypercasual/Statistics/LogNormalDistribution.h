/*
 * Joins the log-normal density with sampling, so one object can be both evaluated and drawn from
 * with the same parameters.
 */
#pragma once

#include "game/hypercasual/Statistics/IDistribution.h"
#include "game/hypercasual/Statistics/LogNormalFunction.h"

namespace Vornik::Statistics {

class LogNormalDistribution : public LogNormalFunction, public IDistribution {
public:
    LogNormalDistribution(double average, double variance);

    // e^(mu + standard normal * sigma).
    double Sample(Rand64& random) const override;
};

} // namespace Vornik::Statistics
